// The site kept in the browser, so that both programs open and run with the
// network gone or stalled: at install the build's files come from the
// server past the browser's HTTP cache, each checked against the build's
// own sum, into a cache named by the build; a new build's worker fills a
// cache of its own and, once active, removes the older ones. A page comes
// from the network when it answers within a short limit (a new build on
// the server is used at once), else from this build's cache; its files come
// from the same build as the page, never one build's with another's. The
// site's build fills in the build and its files' sums
// (web/service_worker.cmake).

const CACHE_PREFIX = "site-";
const CACHE = CACHE_PREFIX + "@BUILD@";
// Each file of the build, by its path beside this worker, with the first 16
// hex digits of its SHA-256.
const SUMS = {@SUMS@};
// How long the network has to answer before the cache does.
const NETWORK_LIMIT_MS = 2000;

async function sumOf(response) {
    const digest = await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer());
    return Array.from(new Uint8Array(digest, 0, 8), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// A file of this build from the server, never from the HTTP cache; fails
// when the server has another build's.
async function fetchOwn(path) {
    const response = await fetch(new Request(path, { cache: "reload" }));
    if (!response.ok) throw new Error(`${path}: ${response.status}`);
    if ((await sumOf(response)) !== SUMS[path]) throw new Error(`${path} is not build @BUILD@'s`);
    return response;
}

async function fill() {
    const paths = Object.keys(SUMS);
    const responses = await Promise.all(paths.map(fetchOwn));
    const cache = await caches.open(CACHE);
    await Promise.all(paths.map((path, i) => cache.put(path, responses[i])));
}

self.addEventListener("install", (event) => {
    // A build not there whole is not kept at all: the next visit tries again.
    event.waitUntil(fill().catch((error) => caches.delete(CACHE).then(() => {
        throw error;
    })).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys().then((names) => Promise.all(names
        .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
        .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

// The build's path of a request, or undefined for a file not of the site.
function pathOf(request) {
    const base = new URL("./", self.location).pathname;
    const path = new URL(request.url).pathname;
    if (!path.startsWith(base)) return undefined;
    return path.slice(base.length) || "./";
}

function kept(request) {
    return caches.match(request, { cacheName: CACHE, ignoreSearch: true });
}

// The network's answer (revalidated, not the HTTP cache's guess), or null
// when it fails or does not come within the limit.
function network(request) {
    const answer = fetch(request, { cache: "no-cache" });
    answer.catch(() => {});
    let timer;
    const late = new Promise((resolve) => {
        timer = setTimeout(() => resolve(null), NETWORK_LIMIT_MS);
    });
    const inTime = Promise.race([answer.then((response) => (response.ok ? response : null), () => null), late])
        .finally(() => clearTimeout(timer));
    return { answer, inTime };
}

// Which build each page's files come from, by its client id: undecided
// while each came from the server as this build's (the page itself too);
// "cache" once one came from this build's cache, when the rest do too;
// "other" once the server gave another build's, when the rest come from
// the server only. So a page never mixes builds, and a new build on the
// server is used at once.
const pages = new Map();

// The page's choice, made now by wish if it was undecided.
function decide(client, wish) {
    const build = pages.get(client);
    if (build || !wish || !client) return build;
    if (pages.size > 100) pages.delete(pages.keys().next().value);
    pages.set(client, wish);
    return wish;
}

async function isOwn(response, request) {
    const sum = SUMS[pathOf(request)];
    return sum === undefined || (await sumOf(response)) === sum;
}

async function answer(request, client) {
    const build = pages.get(client);
    if (build === "cache") return (await kept(request)) || fetch(request, { cache: "no-cache" });
    if (build === "other") return fetch(request, { cache: "no-cache" });
    const { answer: late, inTime } = network(request);
    const fresh = await inTime;
    if (fresh) {
        const own = await isOwn(fresh, request);
        if (decide(client, own ? null : "other") === "cache" && !own) return (await kept(request)) || fresh;
        return fresh;
    }
    if (decide(client, "cache") === "other") return late;
    return (await kept(request)) || late;
}

// Marked for the browser to ask again each time: a file the server dates
// long ago would otherwise pass for fresh, and a reload would take it from
// the browser's own caches without asking here. The body as a blob, which
// the browser hands on without this worker copying it through a stream.
async function askAgain(response) {
    if (response.type !== "basic" || response.redirected) return response;
    const headers = new Headers(response.headers);
    headers.set("Cache-Control", "no-cache");
    return new Response(await response.blob(), { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    const client = request.mode === "navigate" ? event.resultingClientId : event.clientId;
    event.respondWith(answer(request, client).then(askAgain));
});
