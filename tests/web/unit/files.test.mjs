// The page's sprite list and its download buttons in Node: the store's
// sprites as the list shows them, newest first, and the buttons off, with
// the reason, while there is none.
import assert from "node:assert/strict";
import { before, test } from "node:test";
import { document, fakeRuntime } from "./fake_page.mjs";

// A test that waits for what never comes fails.
const options = { timeout: 20000 };

const runtime = fakeRuntime();
const fs = runtime.fs;
let store;

before(async () => {
    const { connect } = await import("../../../backends/web/page/program.js");
    const { takeConstants } = await import("../../../backends/web/page/constants.js");
    connect(runtime);
    takeConstants(runtime.constants());
    store = await import("../../../backends/web/page/store.js");
    const { startFiles } = await import("../../../web/page/files.js");
    startFiles();
    store.openStore();
    await store.afterOpening(() => {});
});

const listed = () => document.getElementById("sprite-file").children.map((option) => [option.value, option.textContent]);
const downloads = () => ["sprite-file", "download-spt", "download-png"].map((id) => document.getElementById(id).disabled);

test("with no sprite in the store the list and the downloads are off, and the page says why", () => {
    assert.deepEqual(listed(), []);
    assert.deepEqual(downloads(), [true, true, true]);
    assert.equal(document.getElementById("download-why").textContent, "No sprite in C:\\home\\web yet to download.");
});

test("the list shows the store's sprites newest first, each once, as they change", options, async () => {
    fs.writeFile("/home/web/OLDER.SPT", "0,0\r\n/\r\n", 1000);
    fs.writeFile("/home/web/NEWER.SPT", "0,0\r\n/\r\n", 2000);
    await store.keepInStore("/home/web/OLDER.SPT");
    assert.deepEqual(listed(), [["NEWER.SPT", "NEWER.SPT"], ["OLDER.SPT", "OLDER.SPT"]]);
    assert.deepEqual(downloads(), [false, false, false]);
    assert.equal(document.getElementById("download-why").textContent, "");
    fs.writeFile("/home/web/OLDER.SPT", "0,0\r\n/\r\n", 3000);
    await store.keepInStore("/home/web/OLDER.SPT");
    assert.deepEqual(listed(), [["OLDER.SPT", "OLDER.SPT"], ["NEWER.SPT", "NEWER.SPT"]]);
});
