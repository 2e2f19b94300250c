// The site as an app that works without the network: it is installable (the
// browser's own check of its manifest, icons and service worker), after one
// visit both programs start and load their stored sprites, and a sprite
// downloads as PNG, with the server gone or stalled, and a new build's
// files, and only they, replace the old ones at the next visit, whatever
// the browser's HTTP cache holds.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import { test } from "node:test";
import * as web from "./harness.mjs";

const site = web.requireSite();
const dir = web.runDir("offline");
// Three white cells in the top row and a light red one below the third.
const ship = Buffer.from("2,1\r\n/\r\n \r\n/\r\n \r\n/\r\n,\r\n", "latin1");

// Until the service worker, its files cached, controls the page.
async function kept(page) {
    await web.until("the page controlled by the service worker", () =>
        page.evaluate(() => navigator.serviceWorker.controller !== null));
}

test("the site is installable, with its icons at 192 and 512 pixels", async () => {
    const server = await web.startServer();
    const chromium = await web.startBrowser();
    try {
        const page = await chromium.browser.newPage();
        await page.goto(`${server.url}/index.html`, { waitUntil: "load" });
        await kept(page);
        const cdp = await page.createCDPSession();
        const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
        assert.deepEqual(installabilityErrors, []);
        const { errors, data } = await cdp.send("Page.getAppManifest");
        assert.deepEqual(errors, []);
        const manifest = JSON.parse(data);
        assert.equal(manifest.display, "standalone");
        for (const icon of manifest.icons) {
            const size = execFileSync("identify", ["-format", "%wx%h", path.join(site, icon.src)], { encoding: "utf8" });
            assert.equal(size, icon.sizes, icon.src);
        }
        assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ["192x192", "512x512"]);
    } finally {
        await chromium.stop();
        await server.stop();
    }
});

test("after one visit both programs run and load their sprites with the server gone", async () => {
    fs.writeFileSync(path.join(dir, "SHIP.SPT"), ship);
    const loaded = path.join(dir, "loaded-expected.png");
    web.headlessPicture("spredit_picture", [loaded, "space", "F2", "S", "H", "I", "P", "Return"], dir);
    const flying = path.join(dir, "first-expected.png");
    web.headlessPicture("demo_picture", [flying], dir);

    const server = await web.startServer();
    const chromium = await web.startBrowser();
    try {
        const editor = await web.openProgram(chromium.browser, server.url, "spredit.html");
        await web.press(editor, "space", "Return", "Return", "Return", "F4", "1", "2", "2", "4", "Return", "F3");
        await web.enterName(editor, "SHIP");
        await web.until("SHIP.SPT stored", async () => (await web.storedFile(editor, "SHIP.SPT"))?.equals(ship));
        await kept(editor);
        const demo = await web.openProgram(chromium.browser, server.url, "shipdemo.html");

        await server.stop();
        await web.reloadProgram(editor, "spredit");
        await web.press(editor, "space", "F2");
        await web.enterName(editor, "SHIP");
        await web.expectPicture(editor, path.join(dir, "loaded.png"), loaded);

        // The picture module too: Download PNG gives sptconv's PNG.
        const cdp = await chromium.browser.target().createCDPSession();
        await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir });
        await editor.bringToFront();    // a click waits for the page to draw, which a tab behind others does not
        await editor.select("#sprite-file", "SHIP.SPT");
        await editor.click("#download-png");
        const png = path.join(dir, "SHIP.png");
        await web.until("SHIP.png downloaded", () => fs.existsSync(png) && !fs.existsSync(`${png}.crdownload`));
        const made = spawnSync(process.env.SPTCONV, ["SHIP.SPT", "sptconv.png", "--scale", "8"], { cwd: dir });
        assert.equal(made.status, 0, String(made.stderr));
        assert.ok(fs.readFileSync(png).equals(fs.readFileSync(path.join(dir, "sptconv.png"))), "SHIP.png offline");

        await web.reloadProgram(demo, "shipdemo");
        await web.press(demo, "space");
        await web.expectPicture(demo, path.join(dir, "first.png"), flying);

        const landing = await chromium.browser.newPage();
        await landing.goto(`${server.url}/`, { waitUntil: "load" });
        assert.equal(await landing.$eval("h1", (h) => h.textContent), "spredit and shipdemo");
        web.expectNoErrors(editor);
    } finally {
        await chromium.stop();
        await server.stop();
    }
});

// The next build of a copy of the site: each file changed as the changes
// say, and a worker of another name (the build's, of 16 hex digits) with
// the new files' sums.
function nextBuild(copy, build, changes) {
    const worker = path.join(copy, "service_worker.js");
    let text = fs.readFileSync(worker, "utf8");
    for (const [name, change] of Object.entries(changes)) {
        const file = path.join(copy, name);
        const before = fs.readFileSync(file);
        const after = change(before);
        fs.writeFileSync(file, after);
        text = text.replaceAll(sha256(before), sha256(after));
    }
    const next = build.split("").reverse().join("");
    assert.ok(text.includes(build));
    fs.writeFileSync(worker, text.replaceAll(build, next));
    return next;
}

// The start of a file's SHA-256, as the worker keeps it.
function sha256(bytes) {
    return crypto.createHash("sha256").update(bytes).digest("hex").slice(0, 16);
}

// Every file of the copy dated days ago: a server gives such files dates
// from which the browser's HTTP cache takes them as fresh for days.
function dateFiles(copy, days) {
    const when = new Date(Date.now() - days * 86400000);
    for (const name of fs.readdirSync(copy, { recursive: true })) fs.utimesSync(path.join(copy, name), when, when);
}

const cacheNames = (page) => page.evaluate(async () => (await caches.keys()).sort());

// A custom section at the end of a WebAssembly module, which leaves its code as it was.
function wasmMark(bytes) {
    const content = Buffer.concat([Buffer.from([7]), Buffer.from("webtest"), Buffer.from("B")]);
    return Buffer.concat([bytes, Buffer.from([0, content.length]), content]);
}

test("build A then build B with old file dates: once B is seen, every file the page runs and keeps is B's", async () => {
    const copy = path.join(dir, "builds");
    fs.rmSync(copy, { recursive: true, force: true });
    fs.cpSync(site, copy, { recursive: true });
    dateFiles(copy, 30);
    const server = await web.startServer(copy);
    const chromium = await web.startBrowser();
    try {
        const page = await web.openProgram(chromium.browser, server.url, "spredit.html");
        await kept(page);
        const [first] = await cacheNames(page);
        assert.match(first, /^site-[0-9a-f]{16}$/);
        await web.reloadProgram(page, "spredit");

        // The landing page too, which the editor's page does not load: only
        // the worker's own fetch brings it in.
        const next = nextBuild(copy, first.slice("site-".length), {
            "index.html": (bytes) => Buffer.from(bytes.toString("utf8").replace(
                "<h1>spredit and shipdemo</h1>", "<h1>the next build</h1>")),
            "spredit.html": (bytes) => Buffer.from(bytes.toString("utf8").replace(
                "<head>", '<head>\n<meta name="webtest-build" content="B">')),
            "programs.js": (bytes) => Buffer.concat([bytes, Buffer.from('\nself.webtestPrograms = "B";\n')]),
            "page/page.js": (bytes) => Buffer.concat([bytes, Buffer.from('\nwindow.webtestPage = "B";\n')]),
            "programs.wasm": wasmMark,
        });
        dateFiles(copy, 29);
        const marks = () => page.evaluate(() => [
            document.querySelector('meta[name="webtest-build"]')?.content, self.webtestPrograms, window.webtestPage]);

        await web.reloadProgram(page, "spredit");
        assert.deepEqual(await marks(), ["B", "B", "B"], "the page, its program and its modules after B is served");
        await web.until("only build B's cache", async () =>
            JSON.stringify(await cacheNames(page)) === JSON.stringify([`site-${next}`]));
        const keptSums = await page.evaluate(async (name) => {
            const cache = await caches.open(name);
            const sums = {};
            for (const request of await cache.keys()) {
                const digest = await crypto.subtle.digest("SHA-256", await (await cache.match(request)).arrayBuffer());
                sums[new URL(request.url).pathname.slice(1) || "./"] =
                    Array.from(new Uint8Array(digest, 0, 8), (b) => b.toString(16).padStart(2, "0")).join("");
            }
            return sums;
        }, `site-${next}`);
        const onDisk = { "./": sha256(fs.readFileSync(path.join(copy, "index.html"))) };
        for (const name of fs.readdirSync(copy, { recursive: true })) {
            const file = path.join(copy, name);
            if (fs.statSync(file).isFile() && name !== "service_worker.js") onDisk[name] = sha256(fs.readFileSync(file));
        }
        assert.deepEqual(keptSums, onDisk, "build B's cache holds build B's files");

        await server.stop();
        await web.reloadProgram(page, "spredit");
        assert.deepEqual(await marks(), ["B", "B", "B"], "the page, its program and its modules offline");
    } finally {
        await chromium.stop();
        await server.stop();
    }
});

test("with a server that takes the connection and never answers, a page visited before runs", async () => {
    const server = await web.startServer();
    const chromium = await web.startBrowser();
    let stalled;
    try {
        const page = await web.openProgram(chromium.browser, server.url, "spredit.html");
        await kept(page);
        await server.stop();
        // The same address, where connections are taken and held unanswered.
        const sockets = new Set();
        stalled = net.createServer((socket) => {
            sockets.add(socket);
            socket.on("error", () => {});
        });
        await new Promise((resolve, reject) => {
            stalled.once("error", reject);
            stalled.listen(Number(new URL(server.url).port), "127.0.0.1", resolve);
        });
        stalled.closeAll = () => sockets.forEach((socket) => socket.destroy());
        await page.reload({ waitUntil: "domcontentloaded" });
        await web.until("spredit to run from the cache", async () => (await web.pageState(page)) === "running");
        assert.ok(sockets.size > 0, "the page asked the stalled server");
        await web.press(page, "space");
        await web.settle(page);
    } finally {
        stalled?.closeAll();
        stalled?.close();
        await chromium.stop();
        await server.stop();
    }
});
