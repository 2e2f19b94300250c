// Measures the web page in headless Chromium at 1280 x 960 and prints the
// figures (not a test; nothing here passes or fails):
//   - wasm and js of the site, raw and gzipped: what spredit.html loads, and
//     the transfer module it loads only when a file comes in, a link is made
//     or opened, or a PNG goes out
//   - per cold load (a new browser with an empty profile; median of 3):
//     first picture on the canvas after navigation starts, bytes
//     transferred and requests
//   - the page renderer's CPU use over 10 s idle in painting mode, from
//     /proc/PID/stat, and its resident memory
//   - shipdemo's passes a second with the ship moving (presents over time)
//   - key to picture: animation frames from a key to its present
//   - files brought in at once by Open… (1,000 and 4,000 small SPT files):
//     seconds from the choice to the last one in the store, and the
//     renderer's CPU use at the title screen afterwards
//
//   node bench/web/measure.mjs [--site DIR]... [--idle SECONDS] [--loads N] [--quick]
// With more than one --site (a build before and after a change, say), the
// cold loads take turns between the sites, so that each sees the machine as
// loaded as the others; --quick measures only sizes and cold loads.
// Needs the site (scripts/web) and tests/web's node modules (scripts/setup).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import * as web from "../../tests/web/harness.mjs";

const args = process.argv.slice(2);
function option(name, fallback) {
    const at = args.indexOf(`--${name}`);
    return at >= 0 ? args[at + 1] : fallback;
}
function options(name) {
    return args.flatMap((arg, at) => (arg === `--${name}` ? [args[at + 1]] : []));
}
const sites = (options("site").length ? options("site") : [web.siteDir()]).map((dir) => path.resolve(dir));
const quick = args.includes("--quick");
const idleSeconds = Number(option("idle", 10));
const loads = Number(option("loads", 3));
const width = 1280;
const height = 960;
const clockTicks = 100;   // USER_HZ of /proc/PID/stat on Linux

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const kB = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Watches the page from its first script on: when the canvas is first drawn
// on (any 2D, WebGL or bitmap call), the first animation frame after that,
// the first frame that sees a present, and per key the frames until the
// next present.
function pageProbe() {
    const probe = (window.webtestProbe = { frame: 0, firstDraw: null, firstFrameAfterDraw: null,
                                           firstPresentFrame: null, keyFrames: [], pendingKey: null });
    const noteDraw = () => {
        if (probe.firstDraw === null) probe.firstDraw = performance.now();
    };
    const wrap = (proto, names) => {
        if (!proto) return;
        for (const name of names) {
            const original = proto[name];
            if (typeof original !== "function") continue;
            proto[name] = function (...rest) {
                noteDraw();
                return original.apply(this, rest);
            };
        }
    };
    wrap(window.CanvasRenderingContext2D?.prototype, ["putImageData", "drawImage", "fillRect"]);
    wrap(window.WebGLRenderingContext?.prototype, ["drawArrays", "drawElements"]);
    wrap(window.WebGL2RenderingContext?.prototype, ["drawArrays", "drawElements"]);
    wrap(window.ImageBitmapRenderingContext?.prototype, ["transferFromImageBitmap"]);
    const presents = () => window.webConsole?.presents ?? 0;
    addEventListener("keydown", () => {
        if (probe.pendingKey === null) probe.pendingKey = { frame: probe.frame, presents: presents() };
    }, true);
    // Times are taken when the frame's callbacks run, after the draw calls
    // that frame shows (the timestamp a callback gets is the frame's start).
    const tick = () => {
        const now = performance.now();
        ++probe.frame;
        if (probe.firstDraw !== null && probe.firstFrameAfterDraw === null) probe.firstFrameAfterDraw = now;
        if (probe.firstPresentFrame === null && presents() > 0) probe.firstPresentFrame = now;
        const key = probe.pendingKey;
        if (key && presents() > key.presents) {
            probe.keyFrames.push(probe.frame - key.frame);
            probe.pendingKey = null;
        }
        requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
}

// The site's files (page/ too) whose names match, by their paths in the site.
function siteSizes(site, pattern = /\.(wasm|js|mjs)$/) {
    const files = fs.readdirSync(site, { recursive: true })
        .filter((name) => pattern.test(name) && fs.statSync(path.join(site, name)).isFile());
    const rows = files.map((name) => {
        const bytes = fs.readFileSync(path.join(site, name));
        return { name, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
    });
    return { rows, raw: rows.reduce((s, r) => s + r.raw, 0), gzip: rows.reduce((s, r) => s + r.gzip, 0) };
}

function childrenOf(pid) {
    const found = [];
    for (const entry of fs.readdirSync("/proc")) {
        if (!/^\d+$/.test(entry)) continue;
        try {
            const stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
            const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
            if (ppid === pid) found.push(Number(entry));
        } catch {
            // gone meanwhile
        }
    }
    return found;
}

function processTree(pid) {
    const all = [pid];
    for (let i = 0; i < all.length; ++i) all.push(...childrenOf(all[i]));
    return all;
}

function cpuTicks(pid) {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    return Number(fields[11]) + Number(fields[12]);   // utime + stime
}

function rssMiB(pid) {
    const status = fs.readFileSync(`/proc/${pid}/status`, "utf8");
    return Number(/VmRSS:\s+(\d+)/.exec(status)[1]) / 1024;
}

// The renderer that ran the program: of the browser's renderer processes,
// the one that has used the most processor time.
function pageRenderer(browserPid) {
    const renderers = processTree(browserPid).filter((pid) => {
        try {
            const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8");
            return cmdline.includes("--type=renderer") && !cmdline.includes("--extension-process");
        } catch {
            return false;
        }
    });
    if (!renderers.length) throw new Error("no renderer process found");
    return renderers.reduce((best, pid) => (cpuTicks(pid) > cpuTicks(best) ? pid : best));
}

async function coldLoad(url) {
    const chromium = await web.startBrowser({ width, height });
    try {
        const page = await chromium.browser.newPage();
        await page.evaluateOnNewDocument(pageProbe);
        const cdp = await page.createCDPSession();
        await cdp.send("Network.enable");
        await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
        const requests = new Map();
        cdp.on("Network.requestWillBeSent", (e) => requests.set(e.requestId, { url: e.request.url, bytes: 0 }));
        cdp.on("Network.loadingFinished", (e) => {
            const request = requests.get(e.requestId);
            if (request) request.bytes = e.encodedDataLength;
        });
        await page.goto(`${url}/spredit.html`, { waitUntil: "load" });
        await web.until("spredit to run", async () => (await web.pageState(page)) === "running");
        await web.until("a first present", () =>
            page.evaluate(() => window.webtestProbe.firstPresentFrame !== null));
        await sleep(500);
        const probe = await page.evaluate(() => window.webtestProbe);
        const marks = await page.evaluate(() =>
            performance.getEntriesByType("mark").map((m) => `${m.name} ${m.startTime.toFixed(1)} ms`));
        const transferred = [...requests.values()].reduce((sum, r) => sum + r.bytes, 0);
        const loaded = {
            firstDraw: probe.firstDraw,
            firstFrameAfterDraw: probe.firstFrameAfterDraw,
            firstPresentFrame: probe.firstPresentFrame,
            marks,
            transferred,
            requests: [...requests.values()],
        };
        if (quick) return loaded;

        // Painting mode, then idle.
        await web.press(page, "space");
        await web.settle(page);
        await sleep(2000);
        const renderer = pageRenderer(chromium.pid);
        const before = cpuTicks(renderer);
        const presentsBefore = await page.evaluate(() => window.webConsole.presents);
        await sleep(idleSeconds * 1000);
        const idleCpu = (cpuTicks(renderer) - before) / clockTicks / idleSeconds * 100;
        const idlePresents = (await page.evaluate(() => window.webConsole.presents)) - presentsBefore;
        const rss = rssMiB(renderer);

        // Key to picture: Enter paints a cell and steps on.
        for (let i = 0; i < 10; ++i) {
            await web.press(page, "Return");
            await sleep(150);
        }
        const keyFrames = await page.evaluate(() => window.webtestProbe.keyFrames);
        return {
            ...loaded,
            idleCpu,
            idlePresents,
            rss,
            keyFrames,
        };
    } finally {
        await chromium.stop();
    }
}

// shipdemo with the ship going right and left, one key a pass queued ahead.
async function demoPasses(url) {
    const chromium = await web.startBrowser({ width, height });
    try {
        const editor = await web.openProgram(chromium.browser, url, "spredit.html");
        await web.press(editor, "space", "Return", "Return", "Return", "F3");
        await web.settle(editor);
        await web.type(editor, "SHIP");
        await web.press(editor, "Return", "alt+x");
        await web.until("spredit to end", async () => (await web.pageState(editor)) === "ended");
        await sleep(500);
        const demo = await web.openProgram(chromium.browser, url, "shipdemo.html");
        await web.press(demo, "space");
        await sleep(1000);
        const keys = [];
        for (let i = 0; i < 150; ++i) keys.push(...Array(4).fill("6"), ...Array(4).fill("4"));
        const sending = web.press(demo, ...keys);
        await sleep(1000);
        const start = await demo.evaluate(() => ({ presents: window.webConsole.presents, at: performance.now() }));
        await sleep(10000);
        const end = await demo.evaluate(() => ({ presents: window.webConsole.presents, at: performance.now() }));
        await sending.catch(() => {});
        return (end.presents - start.presents) / ((end.at - start.at) / 1000);
    } finally {
        await chromium.stop();
    }
}

// Many files brought in at once by Open…, at the title screen, where no
// file is loaded: the seconds each count takes, then the renderer's CPU use
// while the program waits there for a key.
async function bringInPace(url) {
    const chromium = await web.startBrowser({ width, height });
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "measure-bring-in-"));
    try {
        const page = await web.openProgram(chromium.browser, url, "spredit.html");
        const seconds = [];
        for (const count of [1000, 4000]) {
            const files = [];
            for (let i = 0; i < count; ++i) {
                files.push(path.join(dir, `F${count}_${i}.SPT`));
                fs.writeFileSync(files.at(-1), `0,0\r\n${String.fromCharCode(33 + (i % 15))}\r\n`);
            }
            const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open")]);
            const start = performance.now();
            await chooser.accept(files);
            await web.until(`${count} files in`, async () => (await page.$eval("#message", (m) => m.textContent))
                .startsWith(`${count} of ${count} files are in`), 900000);
            seconds.push({ count, seconds: (performance.now() - start) / 1000 });
        }
        await sleep(1000);
        const renderer = pageRenderer(chromium.pid);
        const before = cpuTicks(renderer);
        await sleep(idleSeconds * 1000);
        return { seconds, idleCpu: (cpuTicks(renderer) - before) / clockTicks / idleSeconds * 100 };
    } finally {
        await chromium.stop();
        fs.rmSync(dir, { recursive: true, force: true });
    }
}

function describeLoad(run, number) {
    let line = `load ${number}: first draw ${run.firstDraw?.toFixed(1)} ms, next frame ` +
               `${run.firstFrameAfterDraw?.toFixed(1)} ms, first frame with a present ` +
               `${run.firstPresentFrame?.toFixed(1)} ms; ${kB(run.transferred)} in ${run.requests.length} requests`;
    if (!quick) {
        line += `; idle CPU ${run.idleCpu.toFixed(2)} % (${run.idlePresents} presents in ${idleSeconds} s), ` +
                `RSS ${run.rss.toFixed(1)} MiB; key to present in frames ${run.keyFrames.join(" ")}`;
    }
    console.log(line);
    if (run.marks.length) console.log(`  marks: ${run.marks.join(", ")}`);
}

function describeSite(site, runs, passes, bringing) {
    const sizes = siteSizes(site);
    console.log(`site ${site}`);
    for (const row of sizes.rows) console.log(`  ${row.name}: ${kB(row.raw)}, gzip -9 ${kB(row.gzip)}`);
    console.log(`  wasm + js: ${kB(sizes.raw)} raw, ${kB(sizes.gzip)} gzipped`);
    // The transfer module is loaded only when a file comes in, a link is made
    // or opened, or a PNG goes out.
    const onDemand = /^pictures\.(js|wasm)$/;
    const pageFiles = siteSizes(site, /^(spredit\.html|page\.css|.*\.js|.*\.wasm)$/);
    const later = pageFiles.rows.filter((row) => onDemand.test(row.name));
    const sum = (rows, key) => rows.reduce((total, row) => total + row[key], 0);
    console.log(`  everything spredit.html loads: ${kB(pageFiles.raw - sum(later, "raw"))} raw, ` +
                `${kB(pageFiles.gzip - sum(later, "gzip"))} gzipped`);
    if (later.length) {
        console.log(`  and when a file comes in, a link is made or opened, or a PNG goes out: ${kB(sum(later, "raw"))} raw, ` +
                    `${kB(sum(later, "gzip"))} gzipped`);
    }
    runs.forEach((run, i) => describeLoad(run, i + 1));
    for (const r of runs[0].requests) console.log(`  request ${r.url} ${kB(r.bytes)}`);
    console.log(`median of ${runs.length} cold loads at ${width} x ${height}:`);
    console.log(`  first picture on the canvas: ${median(runs.map((r) => r.firstFrameAfterDraw)).toFixed(1)} ms` +
                ` (first draw call ${median(runs.map((r) => r.firstDraw)).toFixed(1)} ms)`);
    console.log(`  transferred: ${kB(median(runs.map((r) => r.transferred)))} in ` +
                `${median(runs.map((r) => r.requests.length))} requests`);
    if (quick) return;
    console.log(`  renderer idle in painting mode: ${median(runs.map((r) => r.idleCpu)).toFixed(2)} % of a core, ` +
                `RSS ${median(runs.map((r) => r.rss)).toFixed(1)} MiB`);
    const frames = runs.flatMap((r) => r.keyFrames);
    console.log(`  key to picture: median ${median(frames)} frames, worst ${Math.max(...frames)} ` +
                `(1 = the next animation frame)`);
    console.log(`  shipdemo with the ship moving: ${passes.toFixed(2)} passes a second`);
    const paces = bringing.seconds.map(({ count, seconds }) =>
        `${count} in ${seconds.toFixed(1)} s (${(seconds / count * 1000).toFixed(2)} ms a file)`);
    console.log(`  files brought in at once: ${paces.join(", ")}; the renderer at the title afterwards: ` +
                `${bringing.idleCpu.toFixed(2)} % of a core`);
}

const servers = [];
try {
    for (const site of sites) servers.push(await web.startServer(site));
    const runs = sites.map(() => []);
    for (let i = 0; i < loads; ++i) {
        for (let s = 0; s < sites.length; ++s) runs[s].push(await coldLoad(servers[s].url));
    }
    const passes = [];
    for (const server of servers) passes.push(quick ? null : await demoPasses(server.url));
    const bringing = [];
    for (const server of servers) bringing.push(quick ? null : await bringInPace(server.url));
    sites.forEach((site, s) => {
        if (s) console.log("");
        describeSite(site, runs[s], passes[s], bringing[s]);
    });
} finally {
    for (const server of servers) await server.stop();
}
