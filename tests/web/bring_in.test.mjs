// Files brought into the page as a user brings them, by Open… and by a drop:
// a name that holds another file asks before anything is written (Replace,
// Keep both, Cancel), the same bytes ask nothing; a file larger than any
// sprite or picture of one is refused from its size without being read;
// many files at once come in with the progress shown.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import * as web from "./harness.mjs";

web.requireSite();
const dir = web.runDir("bring_in");
const store = "C:\\home\\web";

let server;
let chromium;
let page;

before(async () => {
    server = await web.startServer();
    chromium = await web.startBrowser();
    page = await web.openProgram(chromium.browser, server.url, "spredit.html");
});
after(async () => {
    await chromium?.stop();
    await server?.stop();
});

const message = () => page.$eval("#message", (m) => m.textContent.trim());
// The message's text before its buttons.
const question = () => page.$eval("#message", (m) => m.firstChild.textContent.trim());
const buttons = () => page.$$eval("#message button", (all) => all.map((b) => b.textContent));
const listed = () => page.$$eval("#sprite-file option", (all) => all.map((o) => o.value));

async function openFiles(files) {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open")]);
    await page.$eval("#message", (m) => { m.textContent = ""; });
    await chooser.accept(files.map((file) => path.join(dir, file)));
}

async function dropFile(file) {
    await page.$eval("#message", (m) => { m.textContent = ""; });
    await web.dropFiles(page, [path.join(dir, file)]);
}

// Once the message says what is expected and the store is written.
async function settled(what, expected) {
    await web.until(what, async () => expected.test(await message()));
    await web.until("the store written", () => page.evaluate(() => !window.webConsole.storeBusy));
}

const spt = (text) => Buffer.from(text, "latin1");
const exactly = (text) => new RegExp(`^${text.replace(/[.()\\]/g, "\\$&")}$`);

test("a file over a stored sprite of other bytes asks, and nothing is written before the answer", async () => {
    await page.click("canvas#screen");
    await web.press(page, "space", "Return", "F3");
    await web.enterName(page, "SHIP");
    await web.until("SHIP.SPT saved", async () => (await web.storedFile(page, "SHIP.SPT")) !== null);
    const saved = await web.storedFile(page, "SHIP.SPT");
    const other = spt("0,1\r\n,\r\n/\r\n");
    fs.writeFileSync(path.join(dir, "ship.spt"), other);

    const answers = [
        { bring: dropFile, answer: "Cancel", free: "SHIP_2", ship: saved, ship2: null,
          said: /^ship\.spt is not brought in\.$/ },
        { bring: dropFile, press: "Escape", free: "SHIP_2", ship: saved, ship2: null,
          said: /^ship\.spt is not brought in\.$/ },
        // In painting mode the editor loads what comes in at once.
        { bring: openFiles, answer: "Keep both", free: "SHIP_2", ship: saved, ship2: other,
          said: /^SHIP_2\.SPT is on the screen, .* ship\.spt is kept as SHIP_2\.SPT beside the other SHIP\.SPT\.$/ },
        { bring: openFiles, answer: "Replace", free: "SHIP_3", ship: other, ship2: other,
          said: /^SHIP\.SPT is on the screen, / },
    ];
    for (const a of answers) {
        const how = a.answer ?? a.press;
        const [ship, ship2] = [await web.storedFile(page, "SHIP.SPT"), await web.storedFile(page, "SHIP_2.SPT")];
        await (a.bring === openFiles ? openFiles(["ship.spt"]) : dropFile("ship.spt"));
        await web.until(`${how}: the question`, async () => (await buttons()).length > 0);
        assert.deepEqual(await buttons(), ["Replace", "Keep both", "Cancel"]);
        assert.equal(await question(), `SHIP.SPT in ${store} holds another file. Replace it with ship.spt, keep ` +
                     `both (ship.spt as ${a.free}.SPT), or cancel?`);
        assert.deepEqual([await web.storedFile(page, "SHIP.SPT"), await web.storedFile(page, "SHIP_2.SPT")],
                         [ship, ship2], `${how}: written before the answer`);
        assert.equal(await page.evaluate(() => document.activeElement?.textContent), "Keep both",
                     "a stray Enter replaces nothing");
        if (a.answer) {
            await answer(a.answer);
        } else {
            await web.press(page, a.press);
        }
        await settled(`${how}: the answer taken (${a.said})`, a.said);
        assert.deepEqual(await buttons(), []);
        assert.ok((await web.storedFile(page, "SHIP.SPT"))?.equals(a.ship), `${how}: SHIP.SPT`);
        const second = await web.storedFile(page, "SHIP_2.SPT");
        assert.ok(a.ship2 ? second?.equals(a.ship2) : second === null, `${how}: SHIP_2.SPT`);
    }

    // The same bytes again: no question, nothing written.
    const writes = await page.evaluate(() => window.webConsole.storeWrites);
    await openFiles(["ship.spt"]);
    await settled("the same bytes taken", /^SHIP\.SPT is on the screen, /);
    assert.deepEqual(await buttons(), []);
    assert.equal(await page.evaluate(() => window.webConsole.storeWrites), writes, "the same bytes written again");
    web.expectNoErrors(page);
});

// Clicks the button of the question on show that says label.
async function answer(label) {
    const button = await page.evaluateHandle((text) => [...document.querySelectorAll("#message button")]
        .find((b) => b.textContent === text), label);
    await button.asElement().click();
}

test("files of one Open that get one store name ask too, before any of them is written", async () => {
    // "a b.spt" and "a_b.spt" are both A_B.SPT; the second is the one in question.
    const [first, second, third] = [spt("0,0\r\n!\r\n"), spt("0,0\r\n\"\r\n"), spt("0,0\r\n#\r\n")];
    fs.writeFileSync(path.join(dir, "a b.spt"), first);
    fs.writeFileSync(path.join(dir, "a_b.spt"), second);
    fs.mkdirSync(path.join(dir, "other"), { recursive: true });
    fs.writeFileSync(path.join(dir, "other", "a_b.spt"), third);
    await openFiles(["a b.spt", "a_b.spt", "other/a_b.spt"]);
    for (const [source, free, label] of [["a_b.spt", "A_B_2", "Keep both"], ["a_b.spt", "A_B_3", "Cancel"]]) {
        await web.until(`the question for ${free}`, async () => (await buttons()).length > 0);
        assert.equal(await question(), `A_B.SPT in ${store} holds another file. Replace it with ${source}, keep ` +
                     `both (${source} as ${free}.SPT), or cancel?`);
        assert.equal(await web.storedFile(page, "A_B.SPT"), null, "written before the answer");
        await answer(label);
    }
    const summary = `2 of 3 files are in ${store}. a_b.spt is kept as A_B_2.SPT beside the other A_B.SPT. ` +
                    "1 not brought in, as chosen.";
    await settled("both in", exactly(`A_B_2.SPT is on the screen, loaded from ${store} (F8 undoes it). ${summary}`));
    assert.ok((await web.storedFile(page, "A_B.SPT"))?.equals(first), "A_B.SPT");
    assert.ok((await web.storedFile(page, "A_B_2.SPT"))?.equals(second), "A_B_2.SPT");
    assert.equal(await web.storedFile(page, "A_B_3.SPT"), null, "A_B_3.SPT, cancelled");
});

// The resident memory of the browser's renderers, in MiB.
function rendererMemory() {
    let total = 0;
    for (const entry of fs.readdirSync("/proc")) {
        if (!/^\d+$/.test(entry)) continue;
        try {
            const cmdline = fs.readFileSync(`/proc/${entry}/cmdline`, "utf8");
            if (!cmdline.includes("--type=renderer") || !cmdline.includes(chromium.profile)) continue;
            total += Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${entry}/status`, "utf8"))[1]) / 1024;
        } catch {
            // gone meanwhile
        }
    }
    return total;
}

test("a file larger than any sprite or picture of one is refused from its size, unread", async () => {
    const refusal = (name, words, limit = "2 MiB") => `${name} is ${words}, larger than any sprite file or ` +
                                                      `picture of one (at most ${limit}): it is not read.`;
    const cases = [
        { name: "BIG.SPT", size: 2 * 1024 * 1024 + 1, said: refusal("BIG.SPT", "2,097,153 bytes", "2,097,152 bytes") },
        { name: "GIG.SPT", size: 1024 ** 3, said: refusal("GIG.SPT", "1 GiB") },
        { name: "GIG.png", size: 1024 ** 3, said: refusal("GIG.png", "1 GiB") },
        // At the limit a file is read, and judged by what it holds.
        { name: "EDGE.png", size: 2 * 1024 * 1024, said: "EDGE.png is neither an SPT sprite nor a PNG picture." },
    ];
    for (const c of cases) {
        // Sparse: the file takes no disk, and reading it would take its size in memory.
        fs.closeSync(fs.openSync(path.join(dir, c.name), "w"));
        fs.truncateSync(path.join(dir, c.name), c.size);
        const memory = rendererMemory();
        const programMemory = await page.evaluate(() => window.webConsole.memoryBytes());
        await openFiles([c.name]);
        await settled(`${c.name} refused`, exactly(c.said));
        assert.equal(await web.storedFile(page, c.name.replace(/\.png$/, ".SPT").toUpperCase()), null);
        assert.equal(await page.evaluate(() => window.webConsole.memoryBytes()), programMemory);
        assert.ok(rendererMemory() < memory + 256, `${c.name}: the renderers grew from ${memory.toFixed(0)} MiB ` +
                  `to ${rendererMemory().toFixed(0)} MiB`);
    }
});

test("many files at once come in, the progress shown, and the list at the end", async () => {
    const count = 300;
    const files = [];
    for (let i = 0; i < count; ++i) {
        files.push(`M${i}.SPT`);
        fs.writeFileSync(path.join(dir, files.at(-1)), spt(`0,0\r\n${String.fromCharCode(33 + (i % 15))}\r\n`));
    }
    fs.writeFileSync(path.join(dir, "notes.txt"), "not a sprite");
    files.push("notes.txt");
    await page.evaluate(() => {
        window.webtestSaid = [];
        new MutationObserver(() => window.webtestSaid.push(document.getElementById("message").textContent))
            .observe(document.getElementById("message"), { childList: true, characterData: true, subtree: true });
    });
    await openFiles(files);
    // In painting mode the editor takes the last file at once, and says so first.
    const summary = `${count} of ${count + 1} files are in ${store}. 1 refused: notes.txt is neither an SPT sprite ` +
                    "nor a PNG picture.";
    await web.until("the last file in", async () => (await message()) ===
                    `M${count - 1}.SPT is on the screen, loaded from ${store} (F8 undoes it). ${summary}`);
    const said = await page.evaluate(() => window.webtestSaid);
    for (const step of [1, 150, count + 1]) {
        assert.ok(said.some((text) => text.startsWith(`Bringing in ${step} of ${count + 1} files: `)),
                  `no progress shown at file ${step}`);
    }
    const stored = await page.evaluate(() => new Promise((resolve) => {
        indexedDB.open("drive C").onsuccess = (event) => {
            const request = event.target.result.transaction("files").objectStore("files").getAllKeys();
            request.onsuccess = () => resolve(request.result);
        };
    }));
    const names = await listed();
    for (const name of files.slice(0, count)) {
        assert.ok(stored.includes(name), `${name} not stored`);
        assert.ok(names.includes(name), `${name} not listed`);
    }
});
