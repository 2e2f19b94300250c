// The site as an app that works without the network: it is installable (the
// browser's own check of its manifest, icons and service worker), after one
// visit both programs start and load their stored sprites, and a sprite
// downloads as PNG, with the server gone, and a new build's files replace
// the old ones at the next visit.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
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

test("a new build's files replace the old ones at the next visit", async () => {
    const copy = path.join(dir, "site");
    fs.cpSync(site, copy, { recursive: true });
    const server = await web.startServer(copy);
    const chromium = await web.startBrowser();
    const cacheNames = (page) => page.evaluate(async () => (await caches.keys()).sort());
    try {
        const page = await chromium.browser.newPage();
        await page.goto(`${server.url}/index.html`, { waitUntil: "load" });
        await kept(page);
        const [first] = await cacheNames(page);
        assert.match(first, /^site-[0-9a-f]{16}$/);

        // The next build: another landing page, another worker.
        const worker = path.join(copy, "service_worker.js");
        fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(first.slice(5), "0123456789abcdef"));
        const landing = path.join(copy, "index.html");
        fs.writeFileSync(landing, fs.readFileSync(landing, "utf8").replace("<h1>spredit and shipdemo</h1>",
                                                                          "<h1>the next build</h1>"));
        // Newer than the first visit by more than the server's one-second
        // Last-Modified, which would otherwise call them unchanged.
        const later = new Date(Date.now() + 60000);
        for (const file of [worker, landing]) fs.utimesSync(file, later, later);
        await page.reload({ waitUntil: "load" });
        assert.equal(await page.$eval("h1", (h) => h.textContent), "the next build");
        await web.until("only the new build's cache", async () =>
            JSON.stringify(await cacheNames(page)) === JSON.stringify(["site-0123456789abcdef"]));

        await server.stop();
        await page.reload({ waitUntil: "load" });
        assert.equal(await page.$eval("h1", (h) => h.textContent), "the next build");
    } finally {
        await chromium.stop();
        await server.stop();
    }
});
