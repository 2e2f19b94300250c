// Sprites into and out of the page's store through its buttons, as a user
// moves them: "Open…" with the browser's file chooser, the two downloads to
// the download folder. What lands in the store and what comes out is what
// sptconv makes of the same file, and a picture sptconv refuses is refused
// with sptconv's own message.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import * as web from "./harness.mjs";
import { paletted, sixteenBitRgb } from "./png_files.mjs";

web.requireSite();
const dir = web.runDir("files");
const downloads = path.join(dir, "downloads");
fs.mkdirSync(downloads);
const sptconv = process.env.SPTCONV;
// Two white cells over a light red one and a yellow one, column by column.
const arrow = Buffer.from("1,1\r\n/\r\n,\r\n/\r\n.\r\n", "latin1");

fs.writeFileSync(path.join(dir, "arrow.spt"), arrow);
fs.writeFileSync(path.join(dir, "ARROW.SPT"), arrow);   // for the headless editor and sptconv

let server;
let chromium;
let page;

before(async () => {
    if (!sptconv) throw new Error("SPTCONV must name the sptconv program");
    server = await web.startServer();
    chromium = await web.startBrowser();
    const cdp = await chromium.browser.target().createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    page = await web.openProgram(chromium.browser, server.url, "spredit.html");
});
after(async () => {
    await chromium?.stop();
    await server?.stop();
});

function run(program, args) {
    return spawnSync(program, args, { cwd: dir, encoding: "latin1" });
}

function magick(...args) {
    execFileSync("convert", args, { cwd: dir });
}

// RGBA bytes of a PNG, with every fully transparent pixel made 0,0,0,0.
function pixels(file) {
    const size = execFileSync("identify", ["-format", "%w x %h", file], { encoding: "utf8" });
    const rgba = execFileSync("convert", [file, "-depth", "8", "rgba:-"], { maxBuffer: 1 << 28 });
    for (let i = 0; i < rgba.length; i += 4) {
        if (rgba[i + 3] === 0) rgba.fill(0, i, i + 4);
    }
    return { size, rgba };
}

async function openInPage(file) {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open")]);
    await page.$eval("#message", (m) => { m.textContent = ""; });
    await chooser.accept([path.join(dir, file)]);
    const message = await web.until(`a message after opening ${file}`, () =>
        page.$eval("#message", (m) => m.textContent));
    await web.until("the store written", () => page.evaluate(() => !window.webConsole.storeBusy));
    return message.trim();
}

// A file dropped on the picture, as a file manager drops it.
async function dropOnPage(file) {
    await page.$eval("#message", (m) => { m.textContent = ""; });
    await web.dropFiles(page, [path.join(dir, file)]);
    const message = await web.until(`a message after dropping ${file}`, () =>
        page.$eval("#message", (m) => m.textContent));
    await web.until("the store written", () => page.evaluate(() => !window.webConsole.storeBusy));
    return message.trim();
}

async function download(button, sprite, file) {
    const target = path.join(downloads, file);
    fs.rmSync(target, { force: true });
    await page.select("#sprite-file", sprite);
    await page.click(button);
    await web.until(`${file} downloaded`, () => fs.existsSync(target) && !fs.existsSync(`${target}.crdownload`));
    return fs.readFileSync(target);
}

test("an SPT file opened goes into the store and downloads with the same bytes", async () => {
    const message = await openInPage("arrow.spt");
    assert.match(message, /ARROW\.SPT/);
    const stored = await web.storedFile(page, "ARROW.SPT");
    assert.ok(stored?.equals(arrow), `the store holds ${web.describeBytes(stored)}`);
    const back = await download("#download-spt", "ARROW.SPT", "ARROW.SPT");
    assert.ok(back.equals(arrow), `the download holds ${web.describeBytes(back)}`);
});

// The pixels per cell typed into the field beside Download PNG, as a user types them.
async function choosePngScale(scale) {
    await page.click("#png-scale", { clickCount: 3 });
    await web.press(page, "BackSpace");
    await web.type(page, String(scale));
}

test("a sprite downloads as the PNG sptconv writes, at the pixels per cell chosen", async () => {
    for (const scale of [8, 1, 64]) {
        const made = run(sptconv, ["ARROW.SPT", `arrow-${scale}.png`, "--scale", String(scale)]);
        assert.equal(made.status, 0, made.stderr);
        if (scale !== 8) await choosePngScale(scale);    // 8 unless chosen
        const png = await download("#download-png", "ARROW.SPT", "ARROW.png");
        assert.ok(png.equals(fs.readFileSync(path.join(dir, `arrow-${scale}.png`))),
                  `at ${scale} pixels a cell the download is not sptconv's PNG`);
    }
    await choosePngScale(65);
    await page.click("#download-png");
    await web.until("the scale refused", async () => (await page.$eval("#message", (m) => m.textContent)) ===
                    "Pixels per cell are a whole number from 1 to 64.");
    await choosePngScale(8);
});

// Each picture, drawn here by ImageMagick, opened in the page and given to
// sptconv: the same SPT bytes in the store, or the same refusal and nothing
// stored.
const pictures = [
    { name: "drawn.png", draw: ["-size", "5x4", "xc:black", "-fill", "#FFFF55", "-draw", "point 1,1",
                                "-fill", "#AA0000", "-draw", "point 4,3", "PNG24:drawn.png"] },
    { name: "clear.png", draw: ["-size", "3x3", "xc:#FFFFFF00", "-fill", "#55FFFF", "-draw", "point 2,0",
                                "PNG32:clear.png"] },
    { name: "deep.png", draw: ["-size", "2x2", "xc:white", "-fill", "black", "-draw", "point 0,1",
                               "-depth", "16", "PNG48:deep.png"] },
    { name: "foreign.png", draw: ["-size", "4x2", "xc:black", "-fill", "#123456", "-draw", "point 3,1",
                                  "PNG24:foreign.png"] },
    { name: "half.png", draw: ["-size", "2x1", "xc:#AA000080", "PNG32:half.png"] },
    { name: "wide.png", draw: ["-size", "51x2", "xc:#AAAAAA", "PNG24:wide.png"] },
    // Beside an EGA colour at 16 bits, not at it; a palette index past the palette.
    { name: "near16.png", bytes: sixteenBitRgb([[0xAA7F, 0, 0], [0xFFFF, 0xFFFF, 0xFFFF]]) },
    { name: "palette.png", bytes: paletted([[255, 255, 255], [170, 0, 0]], [[0, 1, 2], [1, 1, 0]]) },
];

// The page's words: no converter's name, no command-line option.
function expectPageWords(message, name) {
    assert.doesNotMatch(message, /sptconv|--/, `${name}: the page's message speaks of the command line`);
}

test("a PNG opened becomes the SPT sptconv makes of it, or is refused in the page's words", async () => {
    for (const picture of pictures) {
        if (picture.bytes) fs.writeFileSync(path.join(dir, picture.name), picture.bytes);
        else magick(...picture.draw);
        const spt = picture.name.replace(/\.png$/, "").toUpperCase() + ".SPT";
        const expected = path.join(dir, `expected-${spt}`);
        const converted = run(sptconv, [picture.name, expected]);
        const message = await openInPage(picture.name);
        expectPageWords(message, picture.name);
        const stored = await web.storedFile(page, spt);
        if (converted.status === 0) {
            const bytes = fs.readFileSync(expected);
            assert.ok(stored?.equals(bytes),
                      `${picture.name}: the store holds ${web.describeBytes(stored)}, ` +
                      `sptconv made ${web.describeBytes(bytes)}`);
            continue;
        }
        assert.equal(stored, null, `${picture.name}: refused, yet stored`);
        const reason = converted.stderr.trim().replace(/^sptconv: /, "").replace(/; --.*$/, "");
        assert.ok(message.startsWith(reason), `${picture.name}: "${message}" does not give sptconv's reason "${reason}"`);
        const nearest = run(sptconv, ["--nearest", picture.name, `nearest-${spt}`]);
        const choice = await page.$("#message button");
        if (nearest.status !== 0) {
            assert.equal(choice, null, `${picture.name}: a choice offered that cannot help`);
            continue;
        }
        // The page's own choice: the nearest of the 16 colours, as sptconv --nearest.
        assert.ok(choice, `${picture.name}: no choice of the nearest colours offered`);
        assert.equal(await choice.evaluate((b) => b.textContent), "Nearest colours");
        await choice.click();
        const bytes = fs.readFileSync(path.join(dir, `nearest-${spt}`));
        await web.until(`${spt} stored with the nearest colours`, async () =>
            (await web.storedFile(page, spt))?.equals(bytes));
    }
});

test("a picture too large is refused by its size, with nothing copied into the program", async () => {
    magick("-size", "5000x1", "xc:white", "PNG24:huge.png");
    const before = await page.evaluate(() => window.webConsole.memoryBytes?.() ?? 0);
    const message = await openInPage("huge.png");
    assert.equal(message, "huge.png: the picture is 5000 x 1 pixels; at most 4096 x 4096 can be read.");
    assert.equal(await page.evaluate(() => window.webConsole.memoryBytes?.() ?? 0), before,
                 "the program's memory grew");
    assert.equal(await web.storedFile(page, "HUGE.SPT"), null);
});

test("a sprite opened is there for the editor's F2", async () => {
    // What the field shows after loading ARROW, as the headless editor shows it.
    const expected = path.join(dir, "loaded-expected.png");
    web.headlessPicture("spredit_picture", [expected, "space", "F2", "A", "R", "R", "O", "W", "Return"], dir);
    await page.click("canvas#screen");
    await web.press(page, "space", "F2");
    await web.enterName(page, "ARROW");
    await web.expectPicture(page, path.join(dir, "loaded.png"), expected);
    web.expectNoErrors(page);
});

// An SPT file of picture rows, one hex digit a cell ("." empty), column by column.
function sptOf(rows) {
    let text = `${rows[0].length - 1},${rows.length - 1}\r\n`;
    for (let x = 0; x < rows[0].length; ++x) {
        for (const row of rows) text += String.fromCharCode(32 + (row[x] === "." ? 0 : parseInt(row[x], 16))) + "\r\n";
    }
    return Buffer.from(text, "latin1");
}

test("in painting mode a file brought in is on the screen at once, as F2 loads it", async () => {
    fs.copyFileSync(path.join(dir, "expected-DRAWN.SPT"), path.join(dir, "DRAWN.SPT"));
    // A 10 x 6 sprite exported at 8 pixels a cell: 80 x 48 pixels, too large
    // for the field at one pixel a cell.
    fs.writeFileSync(path.join(dir, "SCALED.SPT"), sptOf(["F.......4.", ".7......E.", "..1.....C.", "...A....9.",
                                                           "....B...2.", ".....3..5F"]));
    const exported = run(sptconv, ["SCALED.SPT", "scaled.png", "--scale", "8"]);
    assert.equal(exported.status, 0, exported.stderr);
    const cases = [
        { file: "drawn.png", name: "DRAWN", bring: openInPage, note: "" },
        { file: "arrow.spt", name: "ARROW", bring: dropOnPage, note: "" },
        { file: "scaled.png", name: "SCALED", bring: openInPage, note: " scaled.png is read at 8 x 8 pixels a cell." },
    ];
    for (const c of cases) {
        await web.reloadProgram(page, "spredit");
        await page.click("canvas#screen");
        await web.press(page, "space");
        await web.settle(page);
        await c.bring(c.file);
        await web.until(`${c.file}: the message that it is on the screen`, () => page.$eval("#message", (m, name, note) =>
            m.textContent === `${name}.SPT is on the screen, loaded from C:\\home\\web (F8 undoes it).${note}`,
            c.name, c.note));
        const expected = path.join(dir, `arrived-${c.name}-expected.png`);
        web.headlessPicture("spredit_picture", [expected, "space", "F2", ...c.name, "Return"], dir);
        await web.expectPicture(page, path.join(dir, `arrived-${c.name}.png`), expected);
    }
    web.expectNoErrors(page);
});
