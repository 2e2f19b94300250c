// Drive C: shared by several pages of the site at once: each page's saves
// reach the browser's store file by file, so no page undoes what another
// saved; a page loads what another saved; saves of the same name end with
// one whole file; a page killed during a save leaves the old file or the
// new one; and the store of earlier versions of the page is taken over.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import * as web from "./harness.mjs";

web.requireSite();
const dir = web.runDir("store");
let server;

before(async () => {
    server = await web.startServer();
});
after(async () => {
    await server?.stop();
});

// One editor page and the keys it was sent, replayed by the headless editor
// in a directory of its own to give the files and pictures it should make.
class Editor {
    constructor(name) {
        this.name = name;
        this.keys = [];
        this.dir = path.join(dir, name);
        fs.mkdirSync(this.dir, { recursive: true });
    }

    async open(browser) {
        this.page = await web.openProgram(browser, server.url, "spredit.html");
        return this;
    }

    async press(...keys) {
        await web.press(this.page, ...keys);
        this.keys.push(...keys);
        await web.settle(this.page);
    }

    // Saves the field as NAME (four letters, typed over the name offered).
    async save(name) {
        const writes = await this.page.evaluate(() => window.webConsole.storeWrites);
        await this.press("F3", ...name, "Return");
        await web.until(`${this.name}'s save of ${name}`, () => this.page.evaluate(
            (before) => window.webConsole.storeWrites > before && !window.webConsole.storeBusy, writes));
        web.headlessPicture("spredit_picture", [path.join(this.dir, "last.png"), ...this.keys], this.dir);
        return fs.readFileSync(path.join(this.dir, `${name}.SPT`));
    }

    async reload() {
        await web.reloadProgram(this.page, this.name);
        this.keys = [];
        await this.press("space");
    }

    // Loads NAME (four letters) and checks the field shows what the headless
    // editor shows after the same keys with NAME.SPT holding these bytes
    // (and the files loaded before as they were).
    async expectLoads(name, bytes) {
        const loads = path.join(this.dir, "loads");
        fs.mkdirSync(loads, { recursive: true });
        fs.writeFileSync(path.join(loads, `${name}.SPT`), bytes);
        await this.press("F2", ...name, "Return");
        const expected = path.join(loads, `${name}-expected.png`);
        web.headlessPicture("spredit_picture", [expected, ...this.keys], loads);
        await web.expectPicture(this.page, path.join(loads, `${name}.png`), expected);
    }
}

async function expectStored(page, name, ...choices) {
    const stored = await web.storedFile(page, `${name}.SPT`);
    assert.ok(choices.some((bytes) => stored?.equals(bytes)),
              `${name} in the store: ${web.describeBytes(stored)}, expected ` +
              choices.map(web.describeBytes).join(" or "));
    return stored;
}

test("two editors saving in turn keep every sprite, and one whole file of a name both saved", async () => {
    const chromium = await web.startBrowser();
    try {
        const one = await new Editor("one").open(chromium.browser);
        const two = await new Editor("two").open(chromium.browser);
        await one.press("space", "Return");
        const a = await one.save("AAAA");
        await two.press("space", "KP_2", "Return");
        const b = await two.save("BBBB");
        await one.press("Return");
        const sameOne = await one.save("SAME");
        await two.press("KP_2", "Return");
        const sameTwo = await two.save("SAME");
        await one.press("Return");
        const c = await one.save("CCCC");
        assert.notDeepEqual(sameOne, sameTwo, "the two editors saved the same field");

        // Both save the same name at once.
        const [bothOne, bothTwo] = await Promise.all([one.save("BOTH"), two.save("BOTH")]);
        assert.notDeepEqual(bothOne, bothTwo, "the two editors saved the same field");
        // Without a reload, the second editor loads what the first saved.
        await two.expectLoads("CCCC", c);
        await one.reload();
        await two.reload();
        await expectStored(one.page, "AAAA", a);
        await expectStored(one.page, "BBBB", b);
        const same = await expectStored(one.page, "SAME", sameOne, sameTwo);
        await one.expectLoads("SAME", same);
        await two.expectLoads("AAAA", a);
        await two.expectLoads("BBBB", b);
        const both = await expectStored(one.page, "BOTH", bothOne, bothTwo);
        await one.expectLoads("BOTH", both);
        const listed = await one.page.$$eval("#sprite-file option", (options) => options.map((o) => o.value));
        // The newest first: SAME as the second editor saved it, BOTH last of all.
        assert.deepEqual(listed, ["BOTH.SPT", "CCCC.SPT", "SAME.SPT", "BBBB.SPT", "AAAA.SPT"]);
        web.expectNoErrors(one.page);
        web.expectNoErrors(two.page);
    } finally {
        await chromium.stop();
    }
});

// Drive C: as a whole is the store: a save anywhere on it is there at the
// next start and in every tab, or is refused with the error page.
test("saves to ..\\NAME and \\NAME load after a reload and in another tab; \\dev refuses with access denied", async () => {
    const chromium = await web.startBrowser();
    try {
        const editor = await new Editor("outside").open(chromium.browser);
        await editor.press("space", "Return", "KP_3", "Return");
        const here = await editor.save("HERE");
        // The program goes on only once the store has each.
        for (const name of ["..\\UPPR", "\\TOPP"]) await web.enterName(editor.page, name, "F3");

        const denied = path.join(editor.dir, "denied");
        fs.mkdirSync(path.join(denied, "DENY.SPT"), { recursive: true });
        web.headlessPicture("spredit_picture", [path.join(denied, "expected.png"), "space", "Return", "F3",
                                                ..."DENY", "Return"], denied);
        await web.press(editor.page, "F3", ..."\\dev\\DENY", "Return");
        await web.expectPicture(editor.page, path.join(denied, "seen.png"), path.join(denied, "expected.png"));

        // The field as any load of these bytes shows it.
        const loads = path.join(editor.dir, "loads");
        fs.mkdirSync(loads, { recursive: true });
        fs.writeFileSync(path.join(loads, "HERE.SPT"), here);
        const loaded = path.join(loads, "expected.png");
        web.headlessPicture("spredit_picture", [loaded, "space", "F2", ..."HERE", "Return"], loads);
        const other = await web.openProgram(chromium.browser, server.url, "spredit.html");
        await web.reloadProgram(editor.page, "spredit");
        for (const [page, name] of [[editor.page, "\\TOPP"], [other, "..\\UPPR"]]) {
            await web.press(page, "space", "F2");
            await web.enterName(page, name);
            await web.expectPicture(page, path.join(loads, `${name.replace(/\W/g, "")}.png`), loaded);
        }
        web.expectNoErrors(editor.page);
    } finally {
        await chromium.stop();
    }
});

test("a page killed during a save leaves the old file or the new one", async () => {
    const chromium = await web.startBrowser();
    try {
        const editor = await new Editor("killed").open(chromium.browser);
        await editor.press("space", "Return");
        const old = await editor.save("KILL");
        await editor.press("Return", "Return", "Return");
        web.headlessPicture("spredit_picture", [path.join(editor.dir, "new.png"), ...editor.keys, "F3", "K", "I",
                                                "L", "L", "Return"], editor.dir);
        const made = fs.readFileSync(path.join(editor.dir, "KILL.SPT"));
        assert.notDeepEqual(made, old);

        await web.press(editor.page, "F3", ..."KILL", "Return");
        // The renderer ends as soon as the write is under way (or is done).
        await web.until("the save under way", () => editor.page.evaluate(
            () => window.webConsole.storeBusy || window.webConsole.storeWrites > 1));
        const crashed = new Promise((resolve) => editor.page.once("error", resolve));
        const cdp = await editor.page.createCDPSession();
        cdp.send("Page.crash").catch(() => {});
        await crashed;
        await editor.page.close().catch(() => {});

        const check = await chromium.browser.newPage();
        await check.goto(`${server.url}/index.html`);
        await expectStored(check, "KILL", old, made);
    } finally {
        await chromium.stop();
    }
});

// A page of an earlier build keeps drive C: in one database, as
// Emscripten's IDBFS writes it; such a page may go on saving there after a
// newer page took the store over.
async function oldPageSaves(page, files) {
    await page.evaluate(async (saved) => {
        const db = await new Promise((resolve, reject) => {
            const request = indexedDB.open("/home/web", 21);
            request.onupgradeneeded = () => {
                const store = request.result.createObjectStore("FILE_DATA");
                store.createIndex("timestamp", "timestamp", { unique: false });
            };
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
        const transaction = db.transaction("FILE_DATA", "readwrite");
        const store = transaction.objectStore("FILE_DATA");
        store.put({ timestamp: new Date(), mode: 16877 }, "/home/web");
        for (const { name, bytes, age } of saved) {
            store.put({ timestamp: new Date(Date.now() - age), mode: 33206, contents: new Uint8Array(bytes) },
                      `/home/web/${name}`);
        }
        await new Promise((resolve) => { transaction.oncomplete = resolve; });
        db.close();
    }, files.map(({ name, bytes, age = 0 }) => ({ name, bytes: [...bytes], age })));
}

// A sprite the headless editor makes with these keys in painting mode.
function sprite(name, ...keys) {
    const made = path.join(dir, "old", name);
    fs.mkdirSync(made, { recursive: true });
    web.headlessPicture("spredit_picture", [path.join(made, "made.png"), "space", ...keys, "F3", ..."MADE",
                                            "Return"], made);
    return fs.readFileSync(path.join(made, "MADE.SPT"));
}

test("what a page of the earlier whole-store database saves, before and after the takeover, is taken over, the newer winning", async () => {
    const chromium = await web.startBrowser();
    try {
        const [first, changed, added] = [sprite("first", "Return", "KP_3", "Return"),
                                         sprite("changed", "KP_2", "Return"), sprite("added", "KP_6", "Return")];
        const oldPage = await chromium.browser.newPage();
        await oldPage.goto(`${server.url}/index.html`);
        await oldPageSaves(oldPage, [{ name: "OLDS.SPT", bytes: first }]);
        const editor = await new Editor("migrated").open(chromium.browser);
        await editor.press("space");
        await expectStored(editor.page, "OLDS", first);
        await editor.expectLoads("OLDS", first);
        await editor.press("KP_6", "KP_6", "KP_6", "Return");
        fs.writeFileSync(path.join(editor.dir, "OLDS.SPT"), first);
        const kept = await editor.save("KEPT");
        assert.notDeepEqual(kept, first);

        // After the takeover: a change, a new sprite, and a save older than the store's.
        await oldPageSaves(oldPage, [{ name: "OLDS.SPT", bytes: changed }, { name: "ADDS.SPT", bytes: added },
                                     { name: "KEPT.SPT", bytes: first, age: 3600000 }]);
        await editor.expectLoads("ADDS", added);
        await editor.expectLoads("OLDS", changed);
        const fresh = await new Editor("fresh").open(chromium.browser);
        const listed = await fresh.page.$$eval("#sprite-file option", (options) => options.map((o) => o.value));
        assert.ok(listed.includes("ADDS.SPT"), `listed: ${listed}`);
        await fresh.press("space");
        await fresh.expectLoads("ADDS", added);
        await fresh.expectLoads("KEPT", kept);
        web.expectNoErrors(editor.page);
    } finally {
        await chromium.stop();
    }
});

test("the first save asks the browser to keep the site's files, once", async () => {
    const chromium = await web.startBrowser();
    try {
        const page = await chromium.browser.newPage();
        await page.evaluateOnNewDocument(() => {
            window.webtestPersistAsked = 0;
            navigator.storage.persist = async () => {
                window.webtestPersistAsked += 1;
                return true;
            };
        });
        await page.goto(`${server.url}/spredit.html`, { waitUntil: "load" });
        await web.until("spredit to run", async () => (await web.pageState(page)) === "running");
        assert.equal(await page.evaluate(() => window.webtestPersistAsked), 0, "asked before a save");
        for (const name of ["ONCE", "TWCE"]) {
            await web.press(page, "space", "Return", "F3", ...name, "Return");
            await web.settle(page);
            await web.until(`${name}.SPT saved`, async () => (await web.storedFile(page, `${name}.SPT`)) !== null);
        }
        assert.equal(await page.evaluate(() => window.webtestPersistAsked), 1, "times asked");
    } finally {
        await chromium.stop();
    }
});
