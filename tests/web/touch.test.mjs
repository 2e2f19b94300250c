// A phone with no keyboard: at 390 x 844 with touch, the on-screen keys
// drive spredit from its title screen to a sprite saved as SHIP, with what
// the headless editor shows for the same keys at every step; a key held down
// repeats; Alt+X ends it; shipdemo then flies the ship through the same keys.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import * as web from "./harness.mjs";

web.requireSite();
const dir = web.runDir("touch");
let server;
let chromium;

before(async () => {
    server = await web.startServer();
    chromium = await web.startBrowser({ width: 390, height: 844 });
});
after(async () => {
    await chromium?.stop();
    await server?.stop();
});

async function openOnPhone(file) {
    const page = await chromium.browser.newPage();
    page.logLines = [];
    page.on("pageerror", (error) => page.logLines.push(`pageerror: ${error.message}`));
    await web.touchScreen(page, 390, 844);
    await page.goto(`${server.url}/${file}`, { waitUntil: "load" });
    await web.until(`${file} to run`, async () => (await web.pageState(page)) === "running");
    return page;
}

// The page's on-screen key names and the headless script's names for the same keys.
const script = {
    Space: "space", Enter: "Return", F3: "F3", F4: "F4", "Keypad 2": "KP_2", "Keypad 6": "KP_6",
    "0": "0", "4": "4", S: "S", H: "H", I: "I", P: "P",
};

async function expectAfter(page, sent, name, ...keys) {
    await web.tap(page, ...keys);
    sent.push(...keys.map((key) => script[key]));
    await web.settle(page);
    const expected = path.join(dir, `${name}-expected.png`);
    web.headlessPicture("spredit_picture", [expected, ...sent], dir);
    await web.expectPicture(page, path.join(dir, `${name}.png`), expected);
}

test("the on-screen keys paint, pick a colour, save SHIP, and shipdemo flies it", async () => {
    const editor = await openOnPhone("spredit.html");
    const layout = await editor.evaluate(() => ({
        keysShown: !document.getElementById("keys").hidden,
        scrolls: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth,
        small: [...document.querySelectorAll("#keys button")].filter((b) => b.offsetParent)
            .map((b) => [b.getAttribute("aria-label"), b.getBoundingClientRect()])
            .filter(([, r]) => r.width < 44 || r.height < 44).map(([name]) => name),
    }));
    assert.ok(layout.keysShown, "a touch screen shows the on-screen keys");
    assert.equal(layout.scrolls, false, "the page scrolls");
    assert.deepEqual(layout.small, [], "keys smaller than 44 x 44");

    const sent = [];
    await expectAfter(editor, sent, "painted", "Space", "Enter", "Keypad 6", "Enter");
    await expectAfter(editor, sent, "colour", "F4", "0", "4", "Enter", "Keypad 2", "Enter");

    // Held down, a move key repeats until it is let go.
    const before = await web.onscreenPresses(editor);
    const lift = await web.touchKey(editor, "Keypad 6");
    await web.until("the held key to repeat", async () => (await web.onscreenPresses(editor)) - before >= 4);
    await lift();
    await web.settle(editor);
    const held = (await web.onscreenPresses(editor)) - before;
    sent.push(...Array(held).fill("KP_6"));
    const heldExpected = path.join(dir, "held-expected.png");
    web.headlessPicture("spredit_picture", [heldExpected, ...sent], dir);
    await web.expectPicture(editor, path.join(dir, "held.png"), heldExpected);

    await web.tap(editor, "F3");
    sent.push("F3");
    await web.settle(editor);
    await web.tap(editor, "Letters");
    await expectAfter(editor, sent, "saved", "S", "H", "I", "P", "Enter");
    const ship = await web.until("SHIP.SPT in the store", () => web.storedFile(editor, "SHIP.SPT"));
    fs.writeFileSync(path.join(dir, "SHIP.SPT"), ship);
    web.expectNoErrors(editor);
    await web.tap(editor, "Alt+X");
    await web.until("spredit to end on the on-screen Alt+X", async () => (await web.pageState(editor)) === "ended");

    const demo = await openOnPhone("shipdemo.html");
    web.headlessPicture("demo_picture", [path.join(dir, "flying-expected.png"), "6"], dir);
    await web.tap(demo, "Space", "Keypad 6");
    await web.expectPicture(demo, path.join(dir, "flying.png"), path.join(dir, "flying-expected.png"));
    web.expectNoErrors(demo);
});
