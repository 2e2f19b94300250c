// The site kept in the browser, so that both programs open and run with the
// network gone: at install the build's files go into a cache named by the
// build; a new build's worker fills a cache of its own and, once active,
// removes the older ones. Each file comes from the network while there is
// one (a new build is used at once) and from this build's cache without.
// scripts/web fills in the build and its files.

const CACHE_PREFIX = "site-";
const CACHE = CACHE_PREFIX + "@BUILD@";
const FILES = [@FILES@];

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys().then((names) => Promise.all(names
        .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
        .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

async function answer(request) {
    try {
        return await fetch(request);
    } catch (error) {
        const kept = await caches.match(request, { cacheName: CACHE, ignoreSearch: true });
        if (kept) return kept;
        throw error;
    }
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(answer(request));
});
