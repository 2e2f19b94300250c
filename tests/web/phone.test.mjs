// Phones, touch only. A first visit to shipdemo at 390 x 844 finds the
// example ship in drive C: and flies it, zoomed by the demo's own on-screen
// Z and turned by D as the headless demo shows it. From 360 x 640 up the
// picture keeps the window's width in every state of the pads, every
// control takes a finger, and Alt+X stands apart from the letters.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import * as web from "./harness.mjs";

web.requireSite();
const dir = web.runDir("phone");
const exampleShip = fs.readFileSync(new URL("../../docs/SHIP.SPT", import.meta.url));
let server;

before(async () => {
    server = await web.startServer();
});
after(async () => {
    await server?.stop();
});

async function openOnPhone(browser, file, width, height) {
    const page = await browser.newPage();
    page.logLines = [];
    page.on("console", (message) => page.logLines.push(`${message.type()}: ${message.text()}`));
    page.on("pageerror", (error) => page.logLines.push(`pageerror: ${error.message}`));
    await web.touchScreen(page, width, height);
    await page.goto(`${server.url}/${file}`, { waitUntil: "load" });
    await web.until(`${file} to run`, async () => (await web.pageState(page)) === "running");
    return page;
}

// What a user sees of the page's layout: the picture's width against the
// window's, whether the page scrolls, the shown keys' names and those of
// controls a finger cannot take (or the bar cuts).
function layout(page) {
    return page.evaluate(() => {
        const shown = (element) => element.getClientRects().length > 0;
        const bar = document.getElementById("bar").getBoundingClientRect();
        const small = (selector, enough) => [...document.querySelectorAll(selector)].filter(shown)
            .filter((element) => !enough(element.getBoundingClientRect()))
            .map((element) => element.getAttribute("aria-label") || element.id || element.textContent);
        const root = document.documentElement;
        return {
            pictureWidth: document.getElementById("screen").getBoundingClientRect().width,
            windowWidth: root.clientWidth,
            scrolls: root.scrollHeight > root.clientHeight || root.scrollWidth > root.clientWidth,
            keys: [...document.querySelectorAll("#keys button")].filter(shown).map((b) => b.getAttribute("aria-label")),
            smallKeys: small("#keys button", (r) => r.width >= 44 && r.height >= 44),
            lowControls: small("#bar button, #bar select, #bar input, #bar a",
                               (r) => r.height >= 44 && r.top >= bar.top && r.bottom <= bar.bottom),
        };
    });
}

function expectFingerSized(seen, what) {
    assert.deepEqual(seen.smallKeys, [], `${what}: keys smaller than 44 x 44`);
    assert.deepEqual(seen.lowControls, [], `${what}: bar controls lower than 44`);
    assert.equal(seen.scrolls, false, `${what}: the page scrolls`);
}

test("a first visit flies the example ship, zoomed by the on-screen Z and turned by D", async () => {
    fs.writeFileSync(path.join(dir, "SHIP.SPT"), exampleShip);
    const pictures = { flying: [], zoomed: ["z"], turned: ["z", "d"] };
    for (const [name, keys] of Object.entries(pictures)) {
        web.headlessPicture("demo_picture", [`${name}-expected.png`, ...keys], dir);
    }
    const chromium = await web.startBrowser({ width: 390, height: 844 });
    try {
        const demo = await openOnPhone(chromium.browser, "shipdemo.html", 390, 844);
        assert.ok((await web.storedFile(demo, "SHIP.SPT"))?.equals(exampleShip), "the example ship in drive C:");
        assert.match(await demo.$eval("#message", (m) => m.textContent), /example ship/);
        const seen = await layout(demo);
        assert.deepEqual(seen.keys.sort(), ["D", "Esc", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5",
                                            "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9", "Space", "Z"]);
        assert.equal(seen.pictureWidth, seen.windowWidth, "the picture's width");
        expectFingerSized(seen, "shipdemo at 390 x 844");
        await demo.screenshot({ path: path.join(dir, "shipdemo-390x844.png") });

        await web.tap(demo, "Space");
        await web.expectPicture(demo, path.join(dir, "flying.png"), path.join(dir, "flying-expected.png"));
        await web.tap(demo, "Z");
        await web.expectPicture(demo, path.join(dir, "zoomed.png"), path.join(dir, "zoomed-expected.png"));
        await web.tap(demo, "D");
        await web.expectPicture(demo, path.join(dir, "turned.png"), path.join(dir, "turned-expected.png"));

        // A tap on the message puts it away; one on the picture gives it the keys back.
        await web.tapOn(demo, "#message");
        await web.until("the message put away", () => demo.$eval("#message", (m) => m.textContent === ""));
        await demo.focus("#keys-toggle");
        await web.tapOn(demo, "#screen");
        await web.until("the picture to have the keys", () => demo.evaluate(() => document.activeElement?.id === "screen"));
        web.expectNoErrors(demo);
    } finally {
        await chromium.stop();
    }
});

// The letters within an eighth of a key of Alt+X, where a finger aiming at
// one of them may land on it.
function altXApart(page) {
    return page.evaluate(() => {
        const buttons = [...document.querySelectorAll("#letters button")];
        const altX = buttons.find((b) => b.getAttribute("aria-label") === "Alt+X").getBoundingClientRect();
        const margin = altX.width / 8;
        return buttons.filter((b) => b.getAttribute("aria-label") !== "Alt+X").map((b) => {
            const r = b.getBoundingClientRect();
            const near = r.right > altX.left - margin && r.left < altX.right + margin &&
                r.bottom > altX.top - margin && r.top < altX.bottom + margin;
            return near ? b.getAttribute("aria-label") : null;
        }).filter(Boolean);
    });
}

test("at 360 x 640 the picture keeps the window's width with the letters shown or not", async () => {
    const chromium = await web.startBrowser({ width: 360, height: 640 });
    try {
        const editor = await openOnPhone(chromium.browser, "spredit.html", 360, 640);
        let seen = await layout(editor);
        assert.equal(seen.pictureWidth, 360, "the picture's width without the letters");
        expectFingerSized(seen, "spredit at 360 x 640");
        assert.ok(!seen.keys.includes("Alt+X"), "Alt+X shows only with the letters");

        await web.tap(editor, "Letters");
        await web.until("the letters", () => editor.evaluate(() => !document.getElementById("letters").hidden));
        seen = await layout(editor);
        assert.equal(seen.pictureWidth, 360, "the picture's width with the letters");
        expectFingerSized(seen, "spredit with the letters at 360 x 640");
        assert.ok(seen.keys.includes("A") && seen.keys.includes("Alt+X") && seen.keys.includes("F1"));
        assert.deepEqual(await altXApart(editor), [], "letters next to Alt+X below the picture");
        await editor.screenshot({ path: path.join(dir, "spredit-letters-360x640.png") });

        // Turned sideways the pads go beside the picture, Alt+X still apart.
        await web.touchScreen(editor, 640, 360);
        await web.until("the pads beside", () => editor.evaluate(() => document.body.dataset.keysAt === "beside"));
        assert.deepEqual(await altXApart(editor), [], "letters next to Alt+X beside the picture");
        await editor.screenshot({ path: path.join(dir, "spredit-letters-640x360.png") });

        const demo = await openOnPhone(chromium.browser, "shipdemo.html", 360, 640);
        seen = await layout(demo);
        assert.equal(seen.pictureWidth, 360, "shipdemo's picture width");
        expectFingerSized(seen, "shipdemo at 360 x 640");
        await demo.screenshot({ path: path.join(dir, "shipdemo-360x640.png") });
        web.expectNoErrors(editor);
    } finally {
        await chromium.stop();
    }
});
