// Browser harness: the built site served by python's http.server on a free
// port of 127.0.0.1, Debian's chromium started headless with an empty
// profile, keys sent as real DevTools input events, and the canvas read back
// as the colour numbers it shows.
//
// Environment (CTest sets it; see tests/web/CMakeLists.txt):
//   WEB_SITE       the built site (build-web/site)
//   WEB_RUNS       where each test keeps its pictures and downloads
//   E2E_TOOLS      the directory of spredit_picture and demo_picture
//   CHROMIUM       the browser (default: chromium on PATH)
// A test exits with 77 (CTest: skipped) when the site is not built.

import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const skipped = 77;
export const timeoutMs = Number(process.env.WEB_TIMEOUT_MS ?? 20000);
// The programs' working directory in the page (C:\home\web).
export const storeDir = "/home/web";

export function siteDir() {
    return process.env.WEB_SITE ?? fileURLToPath(new URL("../../build-web/site", import.meta.url));
}

// Ends the process with "skipped" when there is no site to test.
export function requireSite() {
    const site = siteDir();
    for (const page of ["index.html", "spredit.html", "shipdemo.html"]) {
        if (!fs.existsSync(path.join(site, page))) {
            console.log(`web tests skipped: ${path.join(site, page)} is not built (run scripts/web)`);
            process.exit(skipped);
        }
    }
    return site;
}

// A fresh directory for one test's files.
export function runDir(name) {
    const base = process.env.WEB_RUNS ?? path.join(os.tmpdir(), "web-runs");
    const dir = path.join(base, name);
    fs.rmSync(dir, { recursive: true, force: true });
    fs.mkdirSync(dir, { recursive: true });
    return dir;
}

export function tool(name) {
    const dir = process.env.E2E_TOOLS;
    if (!dir) throw new Error("E2E_TOOLS must name the directory of spredit_picture");
    return path.join(dir, name);
}

const pids = new Set();

// Processes still running when the test ends, however it ends, are ended by
// their process id.
function stopAll() {
    for (const pid of pids) {
        try {
            process.kill(pid, "SIGKILL");
        } catch {
            // already gone
        }
    }
    pids.clear();
}
process.on("exit", stopAll);
for (const signal of ["SIGINT", "SIGTERM"]) {
    process.on(signal, () => {
        stopAll();
        process.exit(1);
    });
}

async function waitForExit(child, ms) {
    if (child.exitCode !== null || child.signalCode !== null) return;
    await Promise.race([
        new Promise((resolve) => child.once("exit", resolve)),
        new Promise((resolve) => setTimeout(resolve, ms)),
    ]);
}

async function stopProcess(child) {
    if (child.exitCode === null && child.signalCode === null) {
        child.kill("SIGTERM");
        await waitForExit(child, 3000);
        if (child.exitCode === null && child.signalCode === null) child.kill("SIGKILL");
    }
    pids.delete(child.pid);
}

// python3 -m http.server on port 0: it binds a free port and names it.
export async function startServer(dir = siteDir()) {
    const child = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1",
                                    "--directory", dir, "0"],
                        { stdio: ["ignore", "pipe", "pipe"] });
    pids.add(child.pid);
    let seen = "";
    const port = await new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error(`http.server did not start: ${seen}`)),
                                 timeoutMs);
        child.stdout.on("data", (chunk) => {
            seen += chunk;
            const match = /port (\d+)/.exec(seen);
            if (match) {
                clearTimeout(timer);
                resolve(Number(match[1]));
            }
        });
        child.stderr.on("data", (chunk) => { seen += chunk; });
        child.once("exit", (code) => reject(new Error(`http.server ended with ${code}: ${seen}`)));
    });
    child.stdout.resume();
    child.stderr.resume();
    return { url: `http://127.0.0.1:${port}`, stop: () => stopProcess(child), pid: child.pid };
}

export function chromiumPath() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const name of ["chromium", "chromium-browser"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
        } catch {
            // try the next name
        }
    }
    throw new Error("no chromium on PATH (set CHROMIUM)");
}

// Headless chromium with its own profile (give the same profile again to
// meet the same persistent store after a browser restart). A launcher, when
// given, is run in its place with the same arguments (and starts it).
// A profile made here is removed when the test process ends.
const madeProfiles = [];
process.on("exit", () => {
    for (const dir of madeProfiles) fs.rmSync(dir, { recursive: true, force: true });
});

export async function startBrowser({ profile, width = 1280, height = 960, scale = 1, launcher, args: more = [] } = {}) {
    const userDataDir = profile ?? fs.mkdtempSync(path.join(os.tmpdir(), "web-profile-"));
    if (!profile) madeProfiles.push(userDataDir);
    const args = [
        "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--mute-audio", `--window-size=${width},${height}`,
    ];
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    args.push(...more);
    const browser = await puppeteer.launch({
        executablePath: launcher ?? chromiumPath(),
        headless: true,
        userDataDir,
        args,
        defaultViewport: { width, height, deviceScaleFactor: scale },
        protocolTimeout: 60000,
    });
    const pid = browser.process()?.pid;
    if (pid) pids.add(pid);
    return {
        browser,
        profile: userDataDir,
        pid,
        async stop() {
            try {
                await browser.close();
            } finally {
                if (pid) {
                    try {
                        process.kill(pid, "SIGKILL");
                    } catch {
                        // closed already
                    }
                    pids.delete(pid);
                }
            }
        },
    };
}

export async function until(what, check, ms = timeoutMs) {
    const end = Date.now() + ms;
    let last;
    for (;;) {
        try {
            last = await check();
            if (last) return last;
        } catch (error) {
            last = error;
        }
        if (Date.now() > end) throw new Error(`timed out waiting for ${what} (last: ${last})`);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

export async function pageState(page) {
    return page.evaluate(() => document.body.dataset.state);
}

// Opens a program page and waits until the program runs. Messages the page
// logs are kept in page.logLines for failure reports.
export async function openProgram(browser, url, file) {
    const page = await browser.newPage();
    page.logLines = [];
    page.on("console", (message) =>
        page.logLines.push(`${message.type()}: ${message.text()} (${message.location()?.url ?? ""})`));
    page.on("pageerror", (error) => page.logLines.push(`pageerror: ${error.message}`));
    await page.goto(`${url}/${file}`, { waitUntil: "load" });
    try {
        await until(`${file} to run`, async () => (await pageState(page)) === "running");
    } catch (error) {
        error.message += `\npage log:\n${page.logLines.join("\n")}`;
        throw error;
    }
    return page;
}

// Reloads a program page and waits until the program runs again; name is
// the program's, for the message when it does not.
export async function reloadProgram(page, name) {
    await page.reload({ waitUntil: "load" });
    await until(`${name} to run again`, async () => (await pageState(page)) === "running");
}

// Waits until the program is blocked reading a key with nothing queued: it
// has taken every key sent so far (a dispatched key is queued by the time
// the DevTools call returns).
export async function settle(page) {
    await until("the program to wait for a key", () =>
        page.evaluate(() => window.webConsole?.waitingForKey === true));
}

// --- Keys -----------------------------------------------------------------

const alt = 1;
const shift = 8;

function named(key, code, keyCode, extra = {}) {
    return { key, code, windowsVirtualKeyCode: keyCode, ...extra };
}

const namedKeys = {
    space: named(" ", "Space", 32, { text: " " }),
    Return: named("Enter", "Enter", 13, { text: "\r" }),
    Escape: named("Escape", "Escape", 27),
    Tab: named("Tab", "Tab", 9),
    BackSpace: named("Backspace", "Backspace", 8),
    Delete: named("Delete", "Delete", 46),
    Insert: named("Insert", "Insert", 45),
    Home: named("Home", "Home", 36),
    End: named("End", "End", 35),
    Left: named("ArrowLeft", "ArrowLeft", 37),
    Up: named("ArrowUp", "ArrowUp", 38),
    Right: named("ArrowRight", "ArrowRight", 39),
    Down: named("ArrowDown", "ArrowDown", 40),
    // The keypad with NumLock off: the browser gives navigation keys.
    KP_Home: named("Home", "Numpad7", 36, { location: 3, isKeypad: true }),
    KP_Left: named("ArrowLeft", "Numpad4", 37, { location: 3, isKeypad: true }),
    KP_Up: named("ArrowUp", "Numpad8", 38, { location: 3, isKeypad: true }),
    KP_Right: named("ArrowRight", "Numpad6", 39, { location: 3, isKeypad: true }),
    KP_Down: named("ArrowDown", "Numpad2", 40, { location: 3, isKeypad: true }),
};
for (let n = 1; n <= 12; ++n) namedKeys[`F${n}`] = named(`F${n}`, `F${n}`, 111 + n);
for (let n = 0; n <= 9; ++n) {
    // NumLock on: the keypad types its digit.
    namedKeys[`KP_${n}`] = named(`${n}`, `Numpad${n}`, 96 + n, { location: 3, isKeypad: true, text: `${n}` });
}

function characterKey(c) {
    if (/^[a-z]$/.test(c)) return named(c, `Key${c.toUpperCase()}`, c.toUpperCase().charCodeAt(0), { text: c });
    if (/^[A-Z]$/.test(c)) {
        return named(c, `Key${c}`, c.charCodeAt(0), { text: c, modifiers: shift });
    }
    if (/^[0-9]$/.test(c)) return named(c, `Digit${c}`, c.charCodeAt(0), { text: c });
    return named(c, "", 0, { text: c });
}

const modifierKeys = {
    alt: { key: "Alt", code: "AltLeft", windowsVirtualKeyCode: 18, location: 1, bit: alt },
    shift: { key: "Shift", code: "ShiftLeft", windowsVirtualKeyCode: 16, location: 1, bit: shift },
};

// One key by the names the window tests use with xdotool: F1, Return,
// KP_6, KP_Left, alt+x, alt+Return, or one character.
export function keyEvents(name) {
    const parts = name.split("+");
    const base = parts.pop();
    const held = parts.map((m) => {
        const modifier = modifierKeys[m.toLowerCase()];
        if (!modifier) throw new Error(`unknown modifier in ${name}`);
        return modifier;
    });
    const pressed = namedKeys[base] ?? (base.length === 1 ? characterKey(base) : null);
    if (!pressed) throw new Error(`unknown key ${name}`);
    const event = ({ bit, ...rest }) => rest;
    const events = [];
    let down = 0;
    for (const m of held) {
        down |= m.bit;
        events.push({ type: "rawKeyDown", ...event(m), modifiers: down });
    }
    const { text, ...main } = { ...pressed, modifiers: down | (pressed.modifiers ?? 0) };
    // Alt with a letter types nothing in a browser either.
    if (text === undefined || down & alt) {
        events.push({ type: "rawKeyDown", ...main });
    } else {
        events.push({ type: "keyDown", ...main, text, unmodifiedText: text });
    }
    events.push({ type: "keyUp", ...main });
    for (const m of [...held].reverse()) {
        down &= ~m.bit;
        events.push({ type: "keyUp", ...event(m), modifiers: down });
    }
    return events;
}

async function session(page) {
    if (!page.cdp) page.cdp = await page.createCDPSession();
    return page.cdp;
}

// Drops the files (their paths) on the picture as a file manager drops
// them, by DevTools input events: the drag enters, moves over it and drops.
export async function dropFiles(page, paths) {
    const box = await (await page.$("canvas#screen")).boundingBox();
    const at = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    const data = { items: [], files: paths, dragOperationsMask: 1 };    // copy
    const cdp = await page.createCDPSession();
    try {
        for (const type of ["dragEnter", "dragOver", "drop"]) {
            await cdp.send("Input.dispatchDragEvent", { type, ...at, data });
        }
    } finally {
        await cdp.detach();
    }
}

// Presses each key, one after another, as DevTools input events.
export async function press(page, ...names) {
    const cdp = await session(page);
    for (const name of names) {
        for (const event of keyEvents(name)) await cdp.send("Input.dispatchKeyEvent", event);
    }
}

// Types each character of the text.
export async function type(page, text) {
    await press(page, ...[...text]);
}

// Once the keys just sent have opened the file name dialog (or after the
// keys given): the name typed and accepted, and what follows settled.
export async function enterName(page, name, ...keys) {
    await press(page, ...keys);
    await settle(page);
    await type(page, name);
    await press(page, "Return");
    await settle(page);
}

// --- Pictures -------------------------------------------------------------

const screenWidth = 640;
const screenHeight = 350;
const egaPalette = [
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
];

function nearestColour(r, g, b) {
    let best = 0;
    let bestDistance = Infinity;
    egaPalette.forEach((value, colour) => {
        const distance = Math.max(Math.abs(r - (value >> 16)), Math.abs(g - ((value >> 8) & 0xFF)),
                                  Math.abs(b - (value & 0xFF)));
        if (distance < bestDistance) {
            best = colour;
            bestDistance = distance;
        }
    });
    return best;
}

function colourNumbers(rgb) {
    const colours = Buffer.alloc(screenWidth * screenHeight);
    for (let i = 0; i < colours.length; ++i) {
        colours[i] = nearestColour(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    }
    return colours;
}

function writeColours(colours, file) {
    const rgb = Buffer.alloc(colours.length * 3);
    colours.forEach((colour, i) => {
        rgb[i * 3] = egaPalette[colour] >> 16;
        rgb[i * 3 + 1] = (egaPalette[colour] >> 8) & 0xFF;
        rgb[i * 3 + 2] = egaPalette[colour] & 0xFF;
    });
    execFileSync("convert", ["-size", `${screenWidth}x${screenHeight}`, "-depth", "8", "rgb:-", file],
                 { input: rgb });
}

// The 640 x 350 colour numbers the canvas shows, read back from what the
// page drew on it: each screen pixel at the centre of the area it covers.
export async function canvasColours(page) {
    const sampled = await page.evaluate((width, height) => {
        const canvas = document.getElementById("screen");
        const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        const out = new Uint8Array(width * height * 3);
        for (let y = 0; y < height; ++y) {
            const row = Math.floor((y + 0.5) * canvas.height / height);
            for (let x = 0; x < width; ++x) {
                const at = (row * canvas.width + Math.floor((x + 0.5) * canvas.width / width)) * 4;
                out.set(pixels.subarray(at, at + 3), (y * width + x) * 3);
            }
        }
        let text = "";
        for (let i = 0; i < out.length; i += 0x8000) text += String.fromCharCode(...out.subarray(i, i + 0x8000));
        return btoa(text);
    }, screenWidth, screenHeight);
    return colourNumbers(Buffer.from(sampled, "base64"));
}

function expectedColours(file) {
    const size = execFileSync("identify", ["-format", "%w %h", file], { encoding: "utf8" }).trim();
    if (size !== `${screenWidth} ${screenHeight}`) throw new Error(`${file} is ${size}, not 640 x 350`);
    return colourNumbers(execFileSync("convert", [file, "-depth", "8", "rgb:-"]));
}

function differences(seen, expected) {
    const found = [];
    let count = 0;
    for (let i = 0; i < seen.length; ++i) {
        if (seen[i] === expected[i]) continue;
        if (++count <= 10) {
            found.push(`  (${i % screenWidth}, ${Math.floor(i / screenWidth)}): shown colour ${seen[i]}, ` +
                       `expected ${expected[i]}`);
        }
    }
    return { count, found };
}

// The canvas shows every one of the 640 x 350 pixels of EXPECTED (a picture
// the headless backend wrote); read again until it does, for a slow machine
// still drawing. On failure SHOT-seen.png holds what was read.
export async function expectPicture(page, shot, expected, ms = 5000) {
    const want = expectedColours(expected);
    const end = Date.now() + ms;
    for (;;) {
        const seen = await canvasColours(page);
        const { count, found } = differences(seen, want);
        if (count === 0) return;
        if (Date.now() > end) {
            const seenFile = shot.replace(/\.png$/, "-seen.png");
            writeColours(seen, seenFile);
            await canvasShot(page, shot);
            throw new Error(`the canvas does not show ${expected}: ${count} pixels differ ` +
                            `(read back in ${seenFile}, the page in ${shot}):\n${found.join("\n")}\n` +
                            `page log:\n${page.logLines?.join("\n") ?? ""}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 200));
    }
}

// The area the canvas is letterboxed in, photographed.
export async function canvasShot(page, file) {
    const canvas = await page.$("canvas#screen");
    if (!canvas) throw new Error("the page has no canvas#screen");
    const stage = await canvas.evaluateHandle((c) => c.parentElement);
    await stage.asElement().screenshot({ path: file, type: "png" });
}

// Runs a headless picture program of the build (spredit_picture, demo_picture).
export function headlessPicture(program, args, cwd) {
    try {
        execFileSync(tool(program), args, { cwd, encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
    } catch (error) {
        throw new Error(`${program} ${args.join(" ")} failed: ${error.stderr}`);
    }
}

// --- The persistent store -------------------------------------------------

// The bytes of a file as the browser keeps it in IndexedDB (where the page
// keeps each of drive C:'s files as an entry of its own), or null.
export async function storedFile(page, name) {
    const bytes = await page.evaluate(async (file) => {
        const db = await new Promise((resolve, reject) => {
            const request = indexedDB.open("drive C");
            request.onupgradeneeded = () => request.transaction.abort();
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => resolve(null);
        });
        if (!db) return null;
        try {
            if (!db.objectStoreNames.contains("files")) return null;
            const entry = await new Promise((resolve, reject) => {
                const request = db.transaction("files").objectStore("files").get(file);
                request.onsuccess = () => resolve(request.result);
                request.onerror = () => reject(request.error);
            });
            return entry ? Array.from(new Uint8Array(entry)) : null;
        } finally {
            db.close();
        }
    }, name);
    return bytes ? Buffer.from(bytes) : null;
}

// Takes a file out of the browser's store, as if it had never been there.
export async function removeStoredFile(page, name) {
    await page.evaluate(async (file) => {
        const db = await new Promise((resolve, reject) => {
            const request = indexedDB.open("drive C");
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
        try {
            await new Promise((resolve, reject) => {
                const transaction = db.transaction(["files", "stamps"], "readwrite");
                transaction.objectStore("files").delete(file);
                transaction.objectStore("stamps").delete(file);
                transaction.oncomplete = resolve;
                transaction.onerror = () => reject(transaction.error);
            });
        } finally {
            db.close();
        }
    }, name);
}

export function describeBytes(bytes) {
    return bytes ? JSON.stringify(bytes.toString("latin1")) : "nothing";
}

// The page raised no uncaught error and logged none.
export function expectNoErrors(page) {
    const errors = (page.logLines ?? []).filter((line) => /^(pageerror|error):/.test(line) &&
                                                          !/favicon/.test(line));
    if (errors.length) throw new Error(`the page reported errors:\n${errors.join("\n")}`);
}

// --- Touch ----------------------------------------------------------------

// A phone's screen: touch emulation on, the page laid out for a touch screen at a
// phone's pixel density (three device pixels a CSS pixel keep every screen pixel
// readable on a picture 390 CSS pixels wide).
export async function touchScreen(page, width, height) {
    await page.setViewport({ width, height, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    const cdp = await session(page);
    await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
}

// The centre of the on-screen key with this accessible name, the pad
// scrolled first where it hides the key, as a finger would scroll it.
async function keyCentre(page, name) {
    const box = await until(`the on-screen key ${name}`, () => page.evaluate((label) => {
        const button = [...document.querySelectorAll("#keys button")]
            .find((b) => b.getAttribute("aria-label") === label || b.textContent === label);
        if (!button || !button.offsetParent) return null;
        const pad = document.getElementById("keys");
        const view = pad.getBoundingClientRect();
        let r = button.getBoundingClientRect();
        if (r.top < view.top) pad.scrollTop -= view.top - r.top;
        else if (r.bottom > view.bottom) pad.scrollTop += r.bottom - view.bottom;
        r = button.getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    }, name));
    return box;
}

// A finger's tap on the centre of the element selector names.
export async function tapOn(page, selector) {
    const point = await page.$eval(selector, (element) => {
        const r = element.getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    const cdp = await session(page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...point, id: 1 }] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Puts a finger on the on-screen key; returns the call that lifts it.
export async function touchKey(page, name) {
    const cdp = await session(page);
    const point = await keyCentre(page, name);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ ...point, id: 1 }] });
    return () => cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Taps each on-screen key by its name, one after another.
export async function tap(page, ...names) {
    for (const name of names) {
        const lift = await touchKey(page, name);
        await lift();
    }
}

// How many presses the on-screen keys have sent.
export async function onscreenPresses(page) {
    return page.evaluate(() => window.webConsole.onscreenPresses ?? 0);
}
