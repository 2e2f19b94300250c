// The two pages meet only through the browser's store: spredit paints a small
// ship and saves it as SHIP.SPT, the file keeps its exact bytes through a
// reload and a browser restart, and shipdemo flies it, each picture as the
// headless demo shows it; Esc ends the demo. Without a ship (the example one
// taken out again) the page keeps the failure report with its reason until a
// key, as the headless demo shows it.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import * as web from "./harness.mjs";

web.requireSite();
const dir = web.runDir("shipdemo");
// Three white cells in the top row and a light red one (colour 12, a comma)
// below the third, column by column.
const ship = Buffer.from("2,1\r\n/\r\n \r\n/\r\n \r\n/\r\n,\r\n", "latin1");
let server;

before(async () => {
    server = await web.startServer();
});
after(async () => {
    await server?.stop();
});

async function paintAndSaveShip(browser) {
    const editor = await web.openProgram(browser, server.url, "spredit.html");
    await web.press(editor, "space", "Return", "Return", "Return", "F4", "1", "2", "2", "4", "Return", "F3");
    await web.settle(editor);
    await web.type(editor, "SHIP");
    await web.press(editor, "Return", "alt+x");
    await web.until("spredit to end on Alt+X", async () => (await web.pageState(editor)) === "ended");
    return editor;
}

async function expectStored(page, name, bytes) {
    await web.until(`${name} in the store holding ${web.describeBytes(bytes)}`, async () => {
        const stored = await web.storedFile(page, name);
        return stored?.equals(bytes) ? true : web.describeBytes(stored);
    });
}

test("a saved ship survives a reload and a browser restart, and shipdemo flies it", async () => {
    fs.writeFileSync(path.join(dir, "SHIP.SPT"), ship);
    const pictures = { first: [], zoomed: ["z"], turned: ["z", "d"], moved: ["z", "d", "6", "6", "8"] };
    for (const [name, keys] of Object.entries(pictures)) {
        web.headlessPicture("demo_picture", [`${name}-expected.png`, ...keys], dir);
    }
    const loaded = path.join(dir, "loaded-expected.png");
    web.headlessPicture("spredit_picture", [loaded, "space", "F2", "S", "H", "I", "P", "Return"], dir);

    let chromium = await web.startBrowser();
    const profile = chromium.profile;
    try {
        const editor = await paintAndSaveShip(chromium.browser);
        await expectStored(editor, "SHIP.SPT", ship);

        // After a reload the editor loads the ship it saved.
        await web.reloadProgram(editor, "spredit");
        await web.press(editor, "space", "F2");
        await web.enterName(editor, "SHIP");
        await web.expectPicture(editor, path.join(dir, "loaded.png"), loaded);
        await chromium.stop();

        chromium = await web.startBrowser({ profile });
        const demo = await web.openProgram(chromium.browser, server.url, "shipdemo.html");
        await expectStored(demo, "SHIP.SPT", ship);
        await web.press(demo, "space");
        await web.expectPicture(demo, path.join(dir, "first.png"), path.join(dir, "first-expected.png"));
        await web.press(demo, "z");
        await web.expectPicture(demo, path.join(dir, "zoomed.png"), path.join(dir, "zoomed-expected.png"));
        await web.press(demo, "d");
        await web.expectPicture(demo, path.join(dir, "turned.png"), path.join(dir, "turned-expected.png"));
        await web.press(demo, "6", "6", "8");
        await web.expectPicture(demo, path.join(dir, "moved.png"), path.join(dir, "moved-expected.png"));
        // Upper case does nothing; keypad digits move as the digit keys do.
        await web.press(demo, "Z", "D", "KP_4", "KP_6");
        await new Promise((resolve) => setTimeout(resolve, 500));
        await web.expectPicture(demo, path.join(dir, "upper.png"), path.join(dir, "moved-expected.png"));

        await web.press(demo, "Escape");
        await web.until("shipdemo to end on Esc", async () => (await web.pageState(demo)) === "ended");
        assert.ok(!(await demo.evaluate(() => document.getElementById("message")?.textContent ?? ""))
                      .match(/error/i), "the demo ended without an error");
    } finally {
        await chromium.stop();
    }
});

// The example ship comes once: a drive C: that has had it and holds no
// SHIP.SPT now gets the failure report.
test("with no SHIP.SPT the page keeps the report with its reason until a key", async () => {
    const expected = path.join(dir, "report-expected.png");
    web.headlessPicture("demo_picture", ["--failure", expected, web.storeDir], dir);
    const chromium = await web.startBrowser();
    try {
        const demo = await web.openProgram(chromium.browser, server.url, "shipdemo.html");
        await web.until("the example ship in the store", () => web.storedFile(demo, "SHIP.SPT"));
        await web.removeStoredFile(demo, "SHIP.SPT");
        await web.reloadProgram(demo, "shipdemo");
        await web.press(demo, "space");
        await web.expectPicture(demo, path.join(dir, "report.png"), expected);
        assert.equal(await web.pageState(demo), "running", "the report waits for a key");
        await web.press(demo, "x");
        await web.until("shipdemo to end on a key", async () => (await web.pageState(demo)) === "ended");
        const message = await demo.evaluate(() => document.getElementById("message")?.textContent ?? "");
        assert.match(message, /Error 53: file not found: SHIP\.SPT in C:\\home\\web/);
    } finally {
        await chromium.stop();
    }
});
