// A sprite passed on in a link: spredit's Share puts a link to the saved
// sprite on the clipboard and into a field; the link, opened in a browser
// that never saw the sprite (a fresh profile, or one offline after a visit),
// puts the file into drive C: and shows it after the title as F2 of the same
// file shows it, and leaves the address without it. A broken link stores
// nothing and says so; a Fly link flies the sprite in shipdemo and leaves
// the visitor's own SHIP.SPT as it was.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import * as web from "./harness.mjs";

web.requireSite();
const dir = web.runDir("link");
// The keys that paint a small sprite of three colours in a new editor.
const painting = ["space", "Return", "Return", "Return", "F4", "1", "2", "2", "4", "Return", "Return", "F3"];
// The visitor's own ship: one white cell.
const visitorsShip = Buffer.from("0,0\r\n/\r\n", "latin1");
fs.writeFileSync(path.join(dir, "SHIP.SPT"), visitorsShip);

let server;
let sender;
let editor;
let rocket;   // the bytes spredit saved as ROCKET.SPT

// Paints and saves ROCKET in a browser of its own, which may use the clipboard.
before(async () => {
    server = await web.startServer();
    sender = await web.startBrowser();
    await sender.browser.defaultBrowserContext().overridePermissions(server.url,
        ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    editor = await web.openProgram(sender.browser, server.url, "spredit.html");
    assert.equal(await editor.$eval("#share", (b) => b.disabled), true, "Share waits for a saved sprite");
    await web.press(editor, ...painting);
    await web.enterName(editor, "ROCKET");
    rocket = await web.until("ROCKET.SPT stored", () => web.storedFile(editor, "ROCKET.SPT"));
    fs.writeFileSync(path.join(dir, "ROCKET.SPT"), rocket);
});
after(async () => {
    await sender?.stop();
    await server?.stop();
});

// Presses the button and returns the link it made, as the field and the
// clipboard hold it.
async function linkOf(button) {
    await editor.$eval("#share-link", (field) => { field.value = ""; });
    await web.until(`${button} enabled`, () => editor.$eval(button, (b) => !b.disabled));
    await editor.click(button);
    const link = await web.until("the link in its field", () => editor.$eval("#share-link", (f) => f.value));
    const selected = await editor.$eval("#share-link", (field) => document.activeElement === field &&
        field.selectionStart === 0 && field.selectionEnd === field.value.length);
    assert.ok(selected, "the link is selected, to copy by hand");
    const copied = await web.until("the link on the clipboard", async () => {
        const text = await editor.evaluate(() => navigator.clipboard.readText());
        return text === link ? text : null;
    });
    assert.equal(copied, link);
    return link;
}

// Opens the link in the browser and waits until its program runs.
async function openLink(browser, link) {
    const page = await browser.newPage();
    page.logLines = [];
    page.on("console", (message) => page.logLines.push(`${message.type()}: ${message.text()}`));
    page.on("pageerror", (error) => page.logLines.push(`pageerror: ${error.message}`));
    await page.goto(link, { waitUntil: "load" });
    await web.until("the program to run", async () => (await web.pageState(page)) === "running");
    return page;
}

async function expectAddressWithoutSprite(page, link) {
    const address = await web.until("the fragment removed", () =>
        page.evaluate(() => (location.hash === "" ? location.href : null)));
    assert.equal(address, link.slice(0, link.indexOf("#")));
}

// The names of the files in the browser's store.
async function storedNames(page) {
    return page.evaluate(async () => {
        const db = await new Promise((resolve) => {
            const request = indexedDB.open("drive C");
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => resolve(null);
        });
        if (!db || !db.objectStoreNames.contains("files")) return [];
        try {
            return await new Promise((resolve, reject) => {
                const request = db.transaction("files").objectStore("files").getAllKeys();
                request.onsuccess = () => resolve(request.result.map(String));
                request.onerror = () => reject(request.error);
            });
        } finally {
            db.close();
        }
    });
}

async function message(page) {
    return page.$eval("#message", (m) => m.textContent);
}

// Until the service worker, its files cached, controls the page.
async function kept(page) {
    await web.until("the page controlled by the service worker", () =>
        page.evaluate(() => navigator.serviceWorker.controller !== null));
}

// Opens the link in a browser of its own and checks that it holds the
// sprite as the sender's saved it, shows it after the title as F2 of the
// same file does, and shares it again with the same link.
async function expectReceived(chromium, link, shot) {
    const page = await openLink(chromium.browser, link);
    await web.until("ROCKET.SPT stored", async () => (await web.storedFile(page, "ROCKET.SPT"))?.equals(rocket));
    await expectAddressWithoutSprite(page, link);
    const loaded = path.join(dir, "loaded-expected.png");
    web.headlessPicture("spredit_picture", [loaded, "space", "F2", ..."ROCKET", "Return"], dir);
    await web.press(page, "space");
    await web.expectPicture(page, path.join(dir, shot), loaded);
    // The sprite loaded here is the one this page's Share passes on.
    await web.until("Share enabled", () => page.$eval("#share", (b) => !b.disabled));
    await page.click("#share");
    assert.equal(await web.until("the link in its field", () => page.$eval("#share-link", (f) => f.value)), link);
    web.expectNoErrors(page);
}

test("Share makes a link that opens the sprite in a new browser, as F2 of the same file shows it", async () => {
    const link = await linkOf("#share");
    assert.match(link, new RegExp(`^${server.url}/spredit\\.html#[A-Za-z0-9_-]+$`));
    const chromium = await web.startBrowser();
    try {
        await expectReceived(chromium, link, "loaded-fresh.png");
    } finally {
        await chromium.stop();
    }
});

// A link whose code is cut short, altered in one character, or no code.
function brokenLinks(link) {
    const at = link.indexOf("#") + 1;
    const code = link.slice(at);
    const middle = Math.floor(code.length / 2);
    const altered = code.slice(0, middle) + (code[middle] === "A" ? "B" : "A") + code.slice(middle + 1);
    return [
        { what: "cut short", link: link.slice(0, -3) },
        { what: "altered", link: link.slice(0, at) + altered },
        { what: "not a sprite's", link: link.slice(0, at) + "top" },
    ];
}

test("a broken link stores nothing, says the link is broken, and spredit runs as without it", async () => {
    const link = await linkOf("#share");
    const empty = path.join(dir, "empty-expected.png");
    web.headlessPicture("spredit_picture", [empty, "space"], dir);
    const chromium = await web.startBrowser();
    try {
        for (const broken of brokenLinks(link)) {
            const page = await openLink(chromium.browser, broken.link);
            assert.match(await message(page), /link is broken/, broken.what);
            await expectAddressWithoutSprite(page, broken.link);
            await web.press(page, "space");
            await web.expectPicture(page, path.join(dir, "broken.png"), empty);
            assert.deepEqual(await storedNames(page), [], broken.what);
            web.expectNoErrors(page);
            await page.close();
        }
        // The page works on: a good link pasted into its address bar is taken as it runs.
        const page = await openLink(chromium.browser, brokenLinks(link)[0].link);
        await web.press(page, "space");
        await web.expectPicture(page, path.join(dir, "broken.png"), empty);
        await page.evaluate((code) => { location.hash = code; }, link.slice(link.indexOf("#") + 1));
        await web.until("ROCKET.SPT stored", async () => (await web.storedFile(page, "ROCKET.SPT"))?.equals(rocket));
        await expectAddressWithoutSprite(page, link);
        const loaded = path.join(dir, "pasted-expected.png");
        web.headlessPicture("spredit_picture", [loaded, "space", "F2", ..."ROCKET", "Return"], dir);
        await web.expectPicture(page, path.join(dir, "pasted.png"), loaded);
    } finally {
        await chromium.stop();
    }
});

// The visitor's own file under the name a link brings.
async function storeTheirs(browser, name, bytes) {
    const theirs = path.join(dir, "theirs");
    fs.mkdirSync(theirs, { recursive: true });
    fs.writeFileSync(path.join(theirs, name), bytes);
    const page = await web.openProgram(browser, server.url, "spredit.html");
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open")]);
    await chooser.accept([path.join(theirs, name)]);
    await web.until(`their ${name} stored`, async () => (await web.storedFile(page, name))?.equals(bytes));
    await page.close();
}

test("a Fly link flies the sprite as the headless demo does, and the visitor's SHIP.SPT stays", async () => {
    const link = await linkOf("#fly");
    assert.match(link, new RegExp(`^${server.url}/shipdemo\\.html#[A-Za-z0-9_-]+$`));
    const flight = path.join(dir, "flight");
    fs.mkdirSync(flight, { recursive: true });
    fs.writeFileSync(path.join(flight, "SHIP.SPT"), rocket);
    const flown = path.join(dir, "flown-expected.png");
    const turned = path.join(dir, "flown-turned-expected.png");
    web.headlessPicture("demo_picture", [flown], flight);
    web.headlessPicture("demo_picture", [turned, "z", "d"], flight);
    const own = path.join(dir, "own-expected.png");
    web.headlessPicture("demo_picture", [own], dir);

    const chromium = await web.startBrowser();
    try {
        await storeTheirs(chromium.browser, "SHIP.SPT", visitorsShip);
        const page = await openLink(chromium.browser, link);
        await expectAddressWithoutSprite(page, link);
        await web.press(page, "space");
        await web.expectPicture(page, path.join(dir, "flown.png"), flown);
        await web.press(page, "z", "d");
        await web.expectPicture(page, path.join(dir, "flown-turned.png"), turned);
        assert.ok((await web.storedFile(page, "SHIP.SPT"))?.equals(visitorsShip), "the visitor's SHIP.SPT is as it was");
        assert.deepEqual(await storedNames(page), ["SHIP.SPT"]);
        web.expectNoErrors(page);
        await page.close();

        // A broken Fly link starts nothing on it: shipdemo flies the visitor's ship.
        const broken = await openLink(chromium.browser, brokenLinks(link)[0].link);
        assert.match(await message(broken), /link is broken/);
        await web.press(broken, "space");
        await web.expectPicture(broken, path.join(dir, "own.png"), own);
        assert.deepEqual(await storedNames(broken), ["SHIP.SPT"]);
    } finally {
        await chromium.stop();
    }
});

test("a link whose name holds another file asks first, and keeps both or nothing as answered", async () => {
    const link = await linkOf("#share");
    const answers = [
        { answer: "Keep both", stored: ["ROCKET.SPT", "ROCKET_2.SPT"] },
        { answer: "Cancel", stored: ["ROCKET.SPT"] },
    ];
    for (const { answer, stored } of answers) {
        const chromium = await web.startBrowser();
        try {
            await storeTheirs(chromium.browser, "ROCKET.SPT", visitorsShip);
            const page = await openLink(chromium.browser, link);
            await web.until("the question", () => page.$$eval("#message button", (buttons) =>
                buttons.map((b) => b.textContent).join(",") === "Replace,Keep both,Cancel"));
            assert.match(await message(page), /ROCKET\.SPT .*holds another file/);
            await page.$$eval("#message button", (buttons, label) =>
                buttons.find((b) => b.textContent === label).click(), answer);
            await web.until("the store written", () => page.evaluate(() => !window.webConsole.storeBusy));
            assert.deepEqual((await storedNames(page)).sort(), stored, answer);
            assert.ok((await web.storedFile(page, "ROCKET.SPT")).equals(visitorsShip), `${answer}: theirs stays`);
            if (stored.includes("ROCKET_2.SPT")) {
                assert.ok((await web.storedFile(page, "ROCKET_2.SPT"))?.equals(rocket), "the link's beside it");
            }
            await expectAddressWithoutSprite(page, link);
            web.expectNoErrors(page);
        } finally {
            await chromium.stop();
        }
    }
});

// Last: the site's server ends here.
test("a link opens in a browser offline after one visit to the site", async () => {
    const link = await linkOf("#share");
    const chromium = await web.startBrowser();
    try {
        const visit = await web.openProgram(chromium.browser, server.url, "spredit.html");
        await kept(visit);
        await visit.close();
        await server.stop();
        await expectReceived(chromium, link, "loaded-offline.png");
    } finally {
        await chromium.stop();
    }
});
