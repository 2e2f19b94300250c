// spredit in headless Chromium: the canvas after the same key scripts as the
// window test shows, pixel for pixel, what the headless backend renders;
// the browser's own meaning of the program's keys stays out of the way;
// the picture follows the window's size and pixel ratio; Alt+X ends it.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { after, before, test } from "node:test";
import * as web from "./harness.mjs";

web.requireSite();
const dir = web.runDir("spredit");
let server;

before(async () => {
    server = await web.startServer();
});
after(async () => {
    await server?.stop();
});

// Each step's keys, counted from the start, give the headless picture.
async function expectAfter(page, sent, name, ...keys) {
    await web.press(page, ...keys);
    sent.push(...keys);
    await web.settle(page);
    const expected = path.join(dir, `${name}-expected.png`);
    web.headlessPicture("spredit_picture", [expected, ...sent], dir);
    await web.expectPicture(page, path.join(dir, `${name}.png`), expected);
}

test("key scripts paint what the headless editor paints, and Alt+X ends it", async () => {
    const chromium = await web.startBrowser();
    try {
        const page = await chromium.browser.newPage();
        // A page before, so that a key the browser took for "back" would leave.
        await page.goto(`${server.url}/index.html`);
        await page.close();
        const editor = await web.openProgram(chromium.browser, server.url, "spredit.html");
        assert.equal(await editor.evaluate(() => document.activeElement?.id), "screen",
                     "the canvas has the focus after loading");
        await editor.evaluate(() => {
            window.webtestMarker = "still this page";
            // After the page's own handler: did it keep the key from the browser?
            window.webtestKept = {};
            addEventListener("keydown", (event) => { window.webtestKept[event.key] = event.defaultPrevented; });
        });

        const sent = [];
        await expectAfter(editor, sent, "painting", "space", "Return", "KP_6", "Return");
        await expectAfter(editor, sent, "palette", "F4");
        await expectAfter(editor, sent, "palette-chosen", "0", "4", "Return");
        await expectAfter(editor, sent, "help", "F1", "space");
        await expectAfter(editor, sent, "back", "Escape", "KP_2", "Return");
        // Brush mode paints the cell the cursor leaves.
        await expectAfter(editor, sent, "brush", "F5", "KP_6", "KP_6", "F5");
        await expectAfter(editor, sent, "mirrored", "F11", "F12", "BackSpace");
        // NumLock off: keypad 4 and 8 arrive as cursor keys, which painting
        // mode does not move by, and keypad 7 as Home, which empties the field.
        await expectAfter(editor, sent, "numlock-off", "KP_Left", "KP_Up");
        await expectAfter(editor, sent, "reset", "KP_Home");
        await expectAfter(editor, sent, "undone", "F8");
        // Shift reaches the program: Shift+F3 is not F3, which would open the save dialog.
        await expectAfter(editor, sent, "shift-f3", "shift+F3");

        assert.equal(await editor.evaluate(() => window.webtestMarker), "still this page",
                     "F1, F5, F11, F12 or Backspace acted on the page");
        const kept = await editor.evaluate(() => window.webtestKept);
        for (const key of ["F1", "F4", "F5", "F8", "F11", "F12", "Backspace", "Enter", " ", "Home", "ArrowLeft"]) {
            assert.equal(kept[key], true, `the page keeps ${JSON.stringify(key)} from the browser`);
        }
        assert.equal(await web.pageState(editor), "running");

        await web.press(editor, "alt+x");
        await web.until("spredit to end on Alt+X", async () => (await web.pageState(editor)) === "ended");
    } finally {
        await chromium.stop();
    }
});

// The canvas is the largest 4:3 box in the area below the buttons, centred,
// drawn at the device's own resolution, with black around it.
async function expectLetterboxed(page, shot) {
    const layout = await page.evaluate(() => {
        const canvas = document.getElementById("screen");
        const box = canvas.getBoundingClientRect();
        const stage = canvas.parentElement.getBoundingClientRect();
        return { box: box.toJSON(), stage: stage.toJSON(), ratio: devicePixelRatio,
                 width: canvas.width, height: canvas.height };
    });
    const { box, stage, ratio } = layout;
    const near = (a, b, what) => assert.ok(Math.abs(a - b) <= 1, `${what}: ${a} against ${b} (${JSON.stringify(layout)})`);
    near(box.width * 3 / 4, box.height, "4:3");
    near(Math.min(stage.width - box.width, stage.height - box.height), 0, "fills the area one way");
    near(box.left - stage.left, stage.right - box.right, "centred across");
    near(box.top - stage.top, stage.bottom - box.bottom, "centred down");
    near(layout.width, box.width * ratio, "canvas width in device pixels");
    near(layout.height, box.height * ratio, "canvas height in device pixels");

    await web.canvasShot(page, shot);
    const rgb = execFileSync("convert", [shot, "-depth", "8", "rgb:-"], { maxBuffer: 1 << 28 });
    const [w, h] = execFileSync("identify", ["-format", "%w %h", shot], { encoding: "utf8" }).split(" ").map(Number);
    const inside = (x, y) => x >= (box.left - stage.left) * ratio - 1 && x <= (box.right - stage.left) * ratio + 1 &&
                             y >= (box.top - stage.top) * ratio - 1 && y <= (box.bottom - stage.top) * ratio + 1;
    // A last row or column the stage covers only in part shows what is beyond it.
    const rows = Math.min(h, Math.floor(stage.height * ratio));
    const columns = Math.min(w, Math.floor(stage.width * ratio));
    let lit = 0;
    for (let y = 0; y < rows; ++y) {
        for (let x = 0; x < columns; ++x) {
            const at = (y * w + x) * 3;
            if (!inside(x, y) && Math.max(rgb[at], rgb[at + 1], rgb[at + 2]) > 16) ++lit;
        }
    }
    assert.equal(lit, 0, `lit pixels around the picture in ${shot}`);
}

test("the picture keeps 4:3 with black bars at any window size and pixel ratio", async () => {
    const chromium = await web.startBrowser({ width: 1000, height: 500, scale: 2 });
    try {
        const editor = await web.openProgram(chromium.browser, server.url, "spredit.html");
        const expected = path.join(dir, "start-expected.png");
        web.headlessPicture("spredit_picture", [expected, "space", "KP_3", "Return"], dir);
        await web.press(editor, "space", "KP_3", "Return");
        await web.settle(editor);
        await web.expectPicture(editor, path.join(dir, "wide-ratio2.png"), expected);
        await expectLetterboxed(editor, path.join(dir, "wide-ratio2.png"));

        // Below twice the size a one-pixel line is blended with its
        // neighbours (whole-factor nearest, then linear), so the tall window
        // stays above that.
        await editor.setViewport({ width: 700, height: 1100, deviceScaleFactor: 1.5 });
        await web.expectPicture(editor, path.join(dir, "tall-ratio1.5.png"), expected);
        await expectLetterboxed(editor, path.join(dir, "tall-ratio1.5.png"));

        // A click on the canvas gives it the keys again.
        await editor.evaluate(() => document.activeElement?.blur());
        await editor.click("canvas#screen");
        assert.equal(await editor.evaluate(() => document.activeElement?.id), "screen",
                     "the canvas has the focus after a click");
    } finally {
        await chromium.stop();
    }
});

test("Alt+Enter and the button switch fullscreen, and the picture stays", async () => {
    const chromium = await web.startBrowser({ width: 800, height: 600 });
    try {
        const editor = await web.openProgram(chromium.browser, server.url, "spredit.html");
        const expected = path.join(dir, "title-expected.png");
        web.headlessPicture("spredit_picture", [expected], dir);
        const fullscreen = () => editor.evaluate(() => document.fullscreenElement !== null);

        await web.press(editor, "alt+Return");
        await web.until("fullscreen after Alt+Enter", fullscreen);
        await web.press(editor, "alt+Return");
        await web.until("the window again after Alt+Enter", async () => !(await fullscreen()));
        await editor.click("#fullscreen");
        await web.until("fullscreen after the button", fullscreen);
        await editor.click("canvas#screen");
        assert.equal(await web.pageState(editor), "running");
        await web.expectPicture(editor, path.join(dir, "fullscreen-title.png"), expected);
    } finally {
        await chromium.stop();
    }
});

// The square wave the page plays for a tone, rendered offline: its
// frequency from the sign changes, its loudness, and quiet ends.
async function renderTone(page, frequency, seconds) {
    return page.evaluate(async (f, s) => {
        const rate = 48000;
        const context = new OfflineAudioContext(1, Math.ceil((s + 0.05) * rate), rate);
        window.webConsole.scheduleTone(context, 0, f, s);
        const samples = (await context.startRendering()).getChannelData(0);
        const end = Math.floor(s * rate);
        let changes = 0;
        let squares = 0;
        for (let i = 1; i < end; ++i) {
            if (Math.sign(samples[i]) !== Math.sign(samples[i - 1]) && samples[i] !== 0) ++changes;
        }
        // The oscillator is band-limited: its loudness is its RMS, away from the ramps.
        const from = Math.floor(0.01 * rate);
        const to = end - from;
        for (let i = from; i < to; ++i) squares += samples[i] * samples[i];
        let after = 0;
        for (let i = end + 10; i < samples.length; ++i) after = Math.max(after, Math.abs(samples[i]));
        return { frequency: changes / 2 / s, rms: Math.sqrt(squares / (to - from)), first: Math.abs(samples[0]), after };
    }, frequency, seconds);
}

test("the error page's tone is a 1200 Hz square wave at the window's volume", async () => {
    const chromium = await web.startBrowser();
    try {
        const editor = await web.openProgram(chromium.browser, server.url, "spredit.html");
        const expected = path.join(dir, "error-expected.png");
        const keys = ["space", "F2", "N", "O", "P", "E", "Return"];
        web.headlessPicture("spredit_picture", [expected, ...keys], dir);
        await web.press(editor, "space", "F2");
        await web.enterName(editor, "NOPE");
        await web.expectPicture(editor, path.join(dir, "error.png"), expected);

        const tones = await editor.evaluate(() => window.webConsole.tones);
        assert.deepEqual(tones.map((t) => [t.frequency, Math.round(t.durationTicks * 1000) / 1000]),
                         [[1200, 2]], "the tones played");
        const wave = await renderTone(editor, 1200, 2 / 18.2065);
        assert.ok(Math.abs(wave.frequency - 1200) < 15, `frequency ${wave.frequency} Hz`);
        // The window's wave is 0.12 of full scale; the browser's oscillator is
        // band-limited and normalised, which leaves its plateau a little lower.
        assert.ok(Math.abs(wave.rms - 0.12) < 0.024, `loudness (RMS) ${wave.rms}`);
        assert.ok(wave.first < 0.01 && wave.after < 0.001, `ends ${wave.first} and ${wave.after}`);

        await web.press(editor, "Escape");
        await web.settle(editor);
        web.expectNoErrors(editor);
    } finally {
        await chromium.stop();
    }
});

test("ä ö ü ß typed in the name dialog name the saved file", async () => {
    const chromium = await web.startBrowser();
    try {
        const editor = await web.openProgram(chromium.browser, server.url, "spredit.html");
        await web.press(editor, "space", "Return", "F3");
        await web.enterName(editor, "Größe");
        const oneCell = Buffer.from("0,0\r\n/\r\n", "latin1");
        await web.until("Größe.SPT in the store", async () =>
            (await web.storedFile(editor, "Größe.SPT"))?.equals(oneCell));
        web.expectNoErrors(editor);
    } finally {
        await chromium.stop();
    }
});

// The store's database opening held back until the test lets it go.
function holdStore() {
    let release;
    const store = new Promise((resolve) => { release = resolve; });
    window.webtestReleaseStore = release;
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (...args) {
        const request = open.apply(this, args);
        if (args[0] !== "drive C") return request;
        let handler = null;
        Object.defineProperty(request, "onsuccess", { get: () => handler, set: (f) => { handler = f; } });
        request.addEventListener("success", (event) => store.then(() => handler?.call(request, event)));
        return request;
    };
}

test("keys pressed before the store is in are all taken, in order, once it is", async () => {
    const chromium = await web.startBrowser();
    try {
        const page = await chromium.browser.newPage();
        await page.evaluateOnNewDocument(holdStore);
        await page.goto(`${server.url}/spredit.html`);
        await web.until("the title", () => page.evaluate(() => window.webConsole.presents > 0));
        await web.press(page, "space", "Return", "KP_6", "Return");
        assert.notEqual(await web.pageState(page), "running", "the store is held");
        assert.equal(await page.evaluate(() => window.webConsole.waitingForKey), false,
                     "the page says the program waits for a key while the store is not in");
        await page.evaluate(() => window.webtestReleaseStore());
        await web.settle(page);
        const expected = path.join(dir, "held-expected.png");
        web.headlessPicture("spredit_picture", [expected, "space", "Return", "KP_6", "Return"], dir);
        await web.expectPicture(page, path.join(dir, "held.png"), expected);
    } finally {
        await chromium.stop();
    }
});

// Space at the very first picture, in many fresh loads: it starts the editor in each.
test("Space sent at the first picture starts the editor in every fresh load", async () => {
    const chromium = await web.startBrowser();
    try {
        const expected = path.join(dir, "started-expected.png");
        web.headlessPicture("spredit_picture", [expected, "space"], dir);
        const page = await chromium.browser.newPage();
        for (let load = 0; load < 12; ++load) {
            await page.goto(`${server.url}/spredit.html?load=${load}`);
            await page.waitForFunction(() => window.webConsole?.presents > 0, { polling: "raf" });
            await web.press(page, "space");
            await web.settle(page);
            await web.expectPicture(page, path.join(dir, `started-${load}.png`), expected);
        }
    } finally {
        await chromium.stop();
    }
});
