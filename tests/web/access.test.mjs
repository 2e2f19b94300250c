// The page by keyboard alone and by eye: Tab leaves the picture for the
// page's controls and Shift+Tab comes back, the picture shows a frame while
// it has the keys, and every text and control stands out from what is
// behind it by at least 4.5:1, measured on the styles the browser computed.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import * as web from "./harness.mjs";

web.requireSite();
let server;
let chromium;

before(async () => {
    server = await web.startServer();
    chromium = await web.startBrowser({ width: 1280, height: 960 });
});
after(async () => {
    await chromium?.stop();
    await server?.stop();
});

const inBar = (page) => page.evaluate(() => document.activeElement?.closest("#bar") !== null);
const focused = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
const framed = (page) => page.evaluate(() => {
    const style = getComputedStyle(document.getElementById("screen"));
    return style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2;
});

// The Keys button's choice is remembered for the next page: each page is set as it should be.
async function showKeys(page, shown) {
    const now = await page.$eval("#keys-toggle", (b) => b.getAttribute("aria-pressed") === "true");
    if (now !== shown) await page.click("#keys-toggle");
}

test("Tab leaves the picture, Shift+Tab comes back, and the frame shows which has the keys", async () => {
    const editor = await web.openProgram(chromium.browser, server.url, "spredit.html");
    await showKeys(editor, false);
    assert.equal(await focused(editor), "screen");
    assert.ok(await framed(editor), "the picture with the keys shows a frame");

    await web.press(editor, "shift+Tab");
    assert.ok(await inBar(editor), "Shift+Tab from the picture reaches the bar");
    assert.equal(await framed(editor), false, "the frame stays after the picture lost the keys");
    await web.press(editor, "Tab");
    assert.equal(await focused(editor), "screen", "Tab from the bar comes back to the picture");

    await web.press(editor, "Tab");
    assert.notEqual(await focused(editor), "screen", "Tab leaves the picture");
    await web.press(editor, "shift+Tab");
    assert.equal(await focused(editor), "screen", "Shift+Tab comes back to the picture");

    // With the on-screen keys shown, Tab goes on to them.
    await showKeys(editor, true);
    await web.until("the picture to have the keys again", async () => (await focused(editor)) === "screen");
    await web.press(editor, "Tab");
    assert.equal(await editor.evaluate(() => document.activeElement?.getAttribute("aria-label")), "F1");
    web.expectNoErrors(editor);
    await editor.close();
});

function luminance([r, g, b]) {
    const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

function contrast(a, b) {
    const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (light + 0.05) / (dark + 0.05);
}

// Every shown text (its colour against the first opaque background behind
// it) and every control's edge (against the background around it).
function colourPairs(page) {
    return page.evaluate(() => {
        const rgb = (text) => {
            const [r, g, b, a = 1] = text.match(/[\d.]+/g).map(Number);
            return a === 0 ? null : [r, g, b];
        };
        const behind = (element) => {
            for (let at = element; at; at = at.parentElement) {
                const colour = rgb(getComputedStyle(at).backgroundColor);
                if (colour) return colour;
            }
            return [255, 255, 255];
        };
        const name = (element) => `${element.tagName.toLowerCase()}#${element.id}.${element.className} ` +
            `"${element.textContent.trim().slice(0, 30)}"`;
        const pairs = [];
        for (const element of document.querySelectorAll("body *")) {
            if (element.getClientRects().length === 0 || getComputedStyle(element).visibility !== "visible") continue;
            const ownText = [...element.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
            if (ownText) pairs.push({ what: `text of ${name(element)}`, fg: rgb(getComputedStyle(element).color), bg: behind(element) });
            if (element.matches("button, select")) {
                pairs.push({ what: `edge of ${name(element)}`, fg: rgb(getComputedStyle(element).borderTopColor),
                             bg: behind(element.parentElement) });
            }
        }
        return pairs;
    });
}

test("text and controls stand out by 4.5:1 on both programs' pages and the landing page", async () => {
    const pages = [];
    const editor = await web.openProgram(chromium.browser, server.url, "spredit.html");
    await showKeys(editor, true);
    await editor.evaluate(() => {
        const letters = [...document.querySelectorAll("#keys button")].find((b) => b.textContent === "Letters");
        letters.click();
    });
    pages.push(["spredit with the keys and letters", editor]);
    const demo = await web.openProgram(chromium.browser, server.url, "shipdemo.html");
    await showKeys(demo, true);
    pages.push(["shipdemo with the keys", demo]);
    const plain = await web.openProgram(chromium.browser, server.url, "spredit.html");
    await showKeys(plain, false);
    pages.push(["spredit without the keys, its note and disabled buttons shown", plain]);
    const landing = await chromium.browser.newPage();
    await landing.goto(`${server.url}/index.html`, { waitUntil: "load" });
    pages.push(["the landing page", landing]);

    const faint = [];
    for (const [where, page] of pages) {
        const pairs = await colourPairs(page);
        assert.ok(pairs.some(({ what }) => what.startsWith("text")), `${where}: texts found`);
        for (const { what, fg, bg } of pairs) {
            const ratio = contrast(fg, bg);
            if (ratio < 4.5) faint.push(`${where}: ${what} ${fg} on ${bg} is ${ratio.toFixed(2)}:1`);
        }
    }
    assert.deepEqual(faint, []);
    for (const [, page] of pages) await page.close();
});
