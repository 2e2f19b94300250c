// Drive C: when the browser's disk is full: a large file brought in is
// refused with a message, F3 shows the error page's "disk full" and the
// program goes on answering, 2 saves once there is room again, and nothing
// saved before is lost. The browser's profile is on a small tmpfs of its
// own: the browser runs in a mount namespace (a user namespace as well when
// not root) where the tmpfs is mounted, and the test fills and frees it
// through /proc/PID/root. DevTools' quota override is no way round: this
// Chromium reports and enforces the quota it had before.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import * as web from "./harness.mjs";

web.requireSite();
const dir = web.runDir("full-store");
const disk = path.join(dir, "disk");
const mib = 1 << 20;
const mountScript = 'mount -t tmpfs -o size="$1" tmpfs "$2" && shift 2 && exec "$@"';
// A mount namespace alone where that is allowed (root), else with a user
// namespace of its own, in which the browser needs --no-sandbox.
const namespace = [["-m"], ["-r", "-m"]].find((flags) =>
    spawnSync("unshare", [...flags, "sh", "-c", mountScript, "sh", "64k", dir, "true"]).status === 0);
if (!namespace) {
    console.log("full store test skipped: no tmpfs can be mounted in a mount namespace here (unshare -m, -r -m)");
    process.exit(web.skipped);
}
fs.mkdirSync(disk, { recursive: true });

// Chromium in a mount namespace of its own, its profile on a 64 MiB tmpfs.
const launcher = path.join(dir, "chromium-on-tmpfs");
fs.writeFileSync(launcher, `#!/bin/sh\nexec unshare ${namespace.join(" ")} sh -c '${mountScript}' sh 64m ` +
                           `"${disk}" "${web.chromiumPath()}" "$@"\n`, { mode: 0o755 });

let server;

before(async () => {
    server = await web.startServer();
});
after(async () => {
    await server?.stop();
});

// Writes until the disk has no byte left.
function fillDisk(filler) {
    const handle = fs.openSync(filler, "w");
    try {
        for (const size of [mib, 4096, 1]) {
            const chunk = Buffer.alloc(size);
            try {
                for (;;) fs.writeSync(handle, chunk);
            } catch (error) {
                if (error.code !== "ENOSPC") throw error;
            }
        }
    } finally {
        fs.closeSync(handle);
    }
}

// The headless editor's picture after the keys, in a directory on a full
// tmpfs.
function headlessOnFullDisk(expected, keys) {
    const place = path.join(dir, "full-headless");
    fs.mkdirSync(place, { recursive: true });
    const fill = 'cd "$1" && { cat /dev/zero >filler 2>/dev/null; true; } && shift && exec "$@"';
    execFileSync("unshare", [...namespace, "sh", "-c", mountScript, "sh", "64k", place,
                             "sh", "-c", fill, "sh", place, web.tool("spredit_picture"), expected, ...keys]);
}

test("a full disk refuses a large file, shows disk full on F3, and 2 saves once there is room", async () => {
    const chromium = await web.startBrowser({ profile: path.join(disk, "profile"), launcher,
                                              args: namespace.includes("-r") ? ["--no-sandbox"] : [] });
    try {
        // The tmpfs as the browser sees it.
        const filler = `/proc/${chromium.pid}/root${disk}/filler`;
        const page = await web.openProgram(chromium.browser, server.url, "spredit.html");
        const keys = [];
        const press = async (...more) => {
            await web.press(page, ...more);
            keys.push(...more);
            await web.settle(page);
        };
        const writes = () => page.evaluate(() => window.webConsole.storeWrites);
        const storeIdle = (after) => web.until("the store written", () => page.evaluate(
            (count) => window.webConsole.storeWrites > count && !window.webConsole.storeBusy, after));
        const headless = (name, sent) => {
            const place = path.join(dir, name);
            fs.mkdirSync(place, { recursive: true });
            web.headlessPicture("spredit_picture", [path.join(place, "picture.png"), ...sent], place);
            return { picture: path.join(place, "picture.png"), spt: path.join(place, "KEEP.SPT") };
        };

        let before = await writes();
        await press("space", "Return", "F3", ..."KEEP", "Return");
        await storeIdle(before);
        const kept = fs.readFileSync(headless("kept", keys).spt);
        assert.ok((await web.storedFile(page, "KEEP.SPT"))?.equals(kept), "KEEP.SPT saved");

        fillDisk(filler);

        // A file brought in that does not fit.
        const big = path.join(dir, "BIG.SPT");
        fs.writeFileSync(big, Buffer.alloc(mib, "0"));
        before = await writes();
        const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open")]);
        await chooser.accept([big]);
        await storeIdle(before);
        const message = await page.$eval("#message", (m) => m.textContent);
        assert.match(message, /BIG\.SPT does not fit/);
        assert.equal(await web.storedFile(page, "BIG.SPT"), null, "BIG.SPT stored");
        assert.ok(!(await page.$$eval("#sprite-file option", (o) => o.map((x) => x.value))).includes("BIG.SPT"));
        await page.click("canvas#screen");

        // A save that does not fit: the error page, the old file kept.
        const failed = path.join(dir, "disk-full-expected.png");
        headlessOnFullDisk(failed, ["space", "Return", "Return", "F3", ..."KEEP", "Return"]);
        before = await writes();
        await press("Return", "F3", ..."KEEP", "Return");
        await storeIdle(before);
        await web.expectPicture(page, path.join(dir, "disk-full.png"), failed);

        // Room again (the browser reads nothing on a full disk either): the
        // old file is there, and 2 tries the save again.
        fs.rmSync(filler);
        assert.ok((await web.storedFile(page, "KEEP.SPT"))?.equals(kept), "KEEP.SPT as it was");
        before = await writes();
        await web.press(page, "2");
        await storeIdle(before);
        await web.settle(page);
        const saved = headless("saved", keys);
        await web.expectPicture(page, path.join(dir, "saved.png"), saved.picture);
        const newer = fs.readFileSync(saved.spt);
        assert.notDeepEqual(newer, kept);
        assert.ok((await web.storedFile(page, "KEEP.SPT"))?.equals(newer), "KEEP.SPT saved again");

        await web.reloadProgram(page, "spredit");
        assert.deepEqual(await page.$$eval("#sprite-file option", (o) => o.map((x) => x.value)), ["KEEP.SPT"]);
        web.expectNoErrors(page);
    } finally {
        await chromium.stop();
    }
});

test("on a full disk a refused save leaves the old file for F2, and a page started then saves once there is room", async () => {
    const chromium = await web.startBrowser({ profile: path.join(disk, "profile-started-full"), launcher,
                                              args: namespace.includes("-r") ? ["--no-sandbox"] : [] });
    try {
        const filler = `/proc/${chromium.pid}/root${disk}/filler`;
        const place = path.join(dir, "started-full");
        fs.mkdirSync(place, { recursive: true });
        const first = await web.openProgram(chromium.browser, server.url, "spredit.html");
        await web.press(first, "space", "Return", "F3");
        await web.enterName(first, "KEEP");
        await web.until("KEEP.SPT stored", async () => (await web.storedFile(first, "KEEP.SPT")) !== null);
        const kept = await web.storedFile(first, "KEEP.SPT");

        fillDisk(filler);
        // A small write may still find room in the store's last page on
        // the disk; a large one does not, and the store fails from then on.
        const big = path.join(place, "BIG.SPT");
        fs.writeFileSync(big, Buffer.alloc(mib, "0"));
        const [chooser] = await Promise.all([first.waitForFileChooser(), first.click("#open")]);
        await chooser.accept([big]);
        await web.until("BIG.SPT refused", async () =>
            /does not fit/.test(await first.$eval("#message", (m) => m.textContent)));
        await first.click("canvas#screen");
        const refused = path.join(place, "refused-expected.png");
        headlessOnFullDisk(refused, ["space", "Return", "Return", "F3", ..."KEEP", "Return"]);
        await web.press(first, "Return", "F3");
        await web.enterName(first, "KEEP");
        await web.expectPicture(first, path.join(place, "refused.png"), refused);
        // Esc, and F2 of the name: what the store kept, not the bytes it refused.
        fs.writeFileSync(path.join(place, "KEEP.SPT"), kept);
        const loaded = path.join(place, "loaded-expected.png");
        web.headlessPicture("spredit_picture", [loaded, "space", "Return", "F3", ..."KEEP", "Return", "Return",
                                                "F2", ..."KEEP", "Return"], place);
        await web.press(first, "Escape", "F2");
        await web.enterName(first, "KEEP");
        await web.expectPicture(first, path.join(place, "loaded.png"), loaded);

        // A page started now finds no store: its save is refused as disk full.
        const second = await web.openProgram(chromium.browser, server.url, "spredit.html");
        assert.match(await second.$eval("#message", (m) => m.textContent), /cannot keep/);
        const keys = ["space", "Return", "KP_6", "Return", "F3", ..."NEWR", "Return"];
        const full = path.join(place, "full-expected.png");
        headlessOnFullDisk(full, keys);
        await web.press(second, ...keys);
        await web.settle(second);
        await web.expectPicture(second, path.join(place, "full.png"), full);
        assert.equal(await web.storedFile(second, "NEWR.SPT"), null, "NEWR.SPT stored");

        fs.rmSync(filler);
        await web.press(second, "2");
        await web.settle(second);
        const saved = path.join(place, "saved");
        fs.mkdirSync(saved, { recursive: true });
        web.headlessPicture("spredit_picture", [path.join(saved, "expected.png"), ...keys], saved);
        await web.expectPicture(second, path.join(saved, "seen.png"), path.join(saved, "expected.png"));
        const made = fs.readFileSync(path.join(saved, "NEWR.SPT"));
        assert.ok((await web.storedFile(second, "NEWR.SPT"))?.equals(made), "NEWR.SPT saved");
        assert.deepEqual(await second.$$eval("#sprite-file option", (o) => o.map((x) => x.value)),
                         ["NEWR.SPT", "KEEP.SPT"], "the sprites listed, the newest first");
        web.expectNoErrors(second);
    } finally {
        await chromium.stop();
    }
});

// Every write of the store keeps its transaction busy while asked to: it
// never finishes, as on a disk that does not answer.
function hangWrites() {
    const transaction = IDBDatabase.prototype.transaction;
    window.webtestHang = false;
    IDBDatabase.prototype.transaction = function (...args) {
        const started = transaction.apply(this, args);
        if (args[1] === "readwrite" && window.webtestHang) {
            const store = started.objectStore(started.objectStoreNames[0]);
            const spin = () => {
                store.get(0).onsuccess = spin;
            };
            spin();
        }
        return started;
    };
}

test("a write that never finishes ends as disk full, and 2 saves once the store answers", async () => {
    const chromium = await web.startBrowser();
    try {
        const page = await chromium.browser.newPage();
        await page.evaluateOnNewDocument(hangWrites);
        await page.goto(`${server.url}/spredit.html`, { waitUntil: "load" });
        await web.until("spredit to run", async () => (await web.pageState(page)) === "running");
        const keys = ["space", "Return", "F3", ..."SLOW", "Return"];
        await web.press(page, ...keys);
        await web.settle(page);
        await web.until("SLOW.SPT saved", async () => (await web.storedFile(page, "SLOW.SPT")) !== null);
        const old = await web.storedFile(page, "SLOW.SPT");

        await page.evaluate(() => { window.webtestHang = true; });
        const failed = path.join(dir, "slow-expected.png");
        headlessOnFullDisk(failed, ["space", "Return", "Return", "F3", ..."SLOW", "Return"]);
        const more = ["Return", "F3", ..."SLOW", "Return"];
        await web.press(page, ...more);
        keys.push(...more);
        await web.expectPicture(page, path.join(dir, "slow.png"), failed, 60000);
        assert.ok((await web.storedFile(page, "SLOW.SPT"))?.equals(old), "SLOW.SPT as it was");

        await page.evaluate(() => { window.webtestHang = false; });
        await web.press(page, "2");
        await web.settle(page);
        const place = path.join(dir, "slow-saved");
        fs.mkdirSync(place, { recursive: true });
        web.headlessPicture("spredit_picture", [path.join(place, "picture.png"), ...keys], place);
        await web.expectPicture(page, path.join(place, "seen.png"), path.join(place, "picture.png"));
        await web.until("SLOW.SPT saved again", async () =>
            (await web.storedFile(page, "SLOW.SPT"))?.equals(fs.readFileSync(path.join(place, "SLOW.SPT"))));
    } finally {
        await chromium.stop();
    }
});
