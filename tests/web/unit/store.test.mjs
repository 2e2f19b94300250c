// Drive C:'s store in Node, on an in-memory IndexedDB: one page's life from
// its start, with another page of the site saving and removing files in the
// same database meanwhile. The program's files are the fake page's.
import assert from "node:assert/strict";
import { before, test } from "node:test";
import { document, fakeRuntime, nextTurn, until } from "./fake_page.mjs";

const runtime = fakeRuntime();
const fs = runtime.fs;
let store;

// ---- Another page of the site, writing the database as the store does.

function database() {
    return new Promise((resolve, reject) => {
        const request = indexedDB.open("drive C", 1);
        request.onupgradeneeded = () => {
            for (const name of ["files", "stamps", "meta"]) request.result.createObjectStore(name);
        };
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
}

let stampCount = 0;

async function otherPage(work) {
    const db = await database();
    try {
        await new Promise((resolve, reject) => {
            const transaction = db.transaction(["files", "stamps"], "readwrite");
            work(transaction.objectStore("files"), transaction.objectStore("stamps"));
            transaction.oncomplete = resolve;
            transaction.onerror = () => reject(transaction.error);
        });
    } finally {
        db.close();
    }
}

function otherSaves(name, text, time) {
    return otherPage((files, stamps) => {
        files.put(new TextEncoder().encode(text), name);
        stamps.put({ stamp: `other-${++stampCount}`, time }, name);
    });
}

function otherRemoves(name) {
    return otherPage((files, stamps) => {
        files.delete(name);
        stamps.delete(name);
    });
}

// The text of a file in the database, or null.
async function storedText(name) {
    const db = await database();
    try {
        const bytes = await new Promise((resolve, reject) => {
            const request = db.transaction("files").objectStore("files").get(name);
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
        return bytes === undefined ? null : new TextDecoder().decode(bytes);
    } finally {
        db.close();
    }
}

// A test that waits for what never comes fails.
const options = { timeout: 20000 };

const inStore = (name) => `/home/web/${name}`;

// The program completes a file, as its save does.
function programWrites(name, text) {
    fs.writeFile(inStore(name), text);
}

before(async () => {
    // Saved by another page before this one opened.
    await otherSaves("OLD.SPT", "old", 1000);
    await otherSaves("GONE.SPT", "gone", 2000);
    store = await import("../../../backends/web/page/store.js");
    const { connect } = await import("../../../backends/web/page/program.js");
    const { takeConstants } = await import("../../../backends/web/page/constants.js");
    connect(runtime);
    takeConstants(runtime.constants());
    store.openStore();
    await store.afterOpening(() => {});
});

test("the program starts in the store's directory, with what other pages saved there and when", options, () => {
    assert.equal(fs.cwd(), "/home/web");
    assert.equal(fs.text(inStore("OLD.SPT")), "old");
    assert.equal(fs.stat(inStore("OLD.SPT")).mtime.getTime(), 1000);
    assert.equal(fs.text(inStore("GONE.SPT")), "gone");
    assert.equal(document.body.dataset.state, "running");
    assert.equal(store.storeForUser(), "C:\\home\\web");
});

test("the sprite list has the SPT files of the store, the newest first, equal times by name", options, () => {
    fs.writeFile(inStore("B.SPT"), "b", 3000);
    fs.writeFile(inStore("a.spt"), "a", 3000);
    fs.writeFile(inStore("C.SPT"), "c", 5000);
    fs.writeFile(inStore("NOTE.TXT"), "not a sprite", 9000);
    fs.writeFile(inStore("SPT"), "not a sprite either", 9000);
    fs.mkdir(inStore("DIR.SPT"));
    fs.writeFile("/home/ELSEWHERE.SPT", "not in the store", 9000);
    assert.deepEqual(store.spriteNames(), ["C.SPT", "B.SPT", "a.spt", "GONE.SPT", "OLD.SPT"]);
});

test("a file the program completes is kept under its name, wherever the path starts; a temporary one is not", options, async () => {
    const heard = [];
    const channel = new BroadcastChannel("drive C");
    channel.onmessage = (message) => heard.push(...message.data.names);
    try {
        programWrites("NEW.SPT", "new");
        assert.equal(await store.keepInStore("NEW.SPT"), true);
        assert.equal(await storedText("NEW.SPT"), "new");
        programWrites("REL.SPT", "relative");
        fs.chdir("/home");
        assert.equal(await store.keepInStore("web/../web/./REL.SPT"), true);
        fs.chdir("/home/web");
        assert.equal(await storedText("REL.SPT"), "relative");

        // Below the store by its path there, elsewhere on drive C: by its path as
        // the programs show it, a save's temporary file not at all.
        fs.mkdir(inStore("SUB"));
        const elsewhere = [[inStore("SUB/X.SPT"), "SUB/X.SPT", "x"], ["/home/Y.SPT", "C:\\home\\Y.SPT", "y"],
                           [inStore(".~save-NEW.SPT.tmp"), ".~save-NEW.SPT.tmp", null]];
        for (const [path, name, text] of elsewhere) {
            fs.writeFile(path, text ?? "half a save");
            assert.equal(await store.keepInStore(path), true, path);
            assert.equal(await storedText(name), text, path);
        }
        // A rename: the new name kept, the old one gone.
        fs.rename(inStore("NEW.SPT"), inStore("MOVED.SPT"));
        assert.equal(await store.keepInStore(inStore("MOVED.SPT"), inStore("NEW.SPT")), true);
        assert.equal(await storedText("MOVED.SPT"), "new");
        assert.equal(await storedText("NEW.SPT"), null);
        // A removal.
        fs.unlink(inStore("REL.SPT"));
        assert.equal(await store.keepInStore(inStore("REL.SPT")), true);
        assert.equal(await storedText("REL.SPT"), null);

        await until(() => heard.includes("REL.SPT"));
        assert.deepEqual(heard, ["NEW.SPT", "REL.SPT", "SUB/X.SPT", "C:\\home\\Y.SPT", "MOVED.SPT", "NEW.SPT",
                                 "REL.SPT"],
                         "what the other pages were told");
    } finally {
        channel.close();
    }
});

test("before a listing or a load the program's files take what other pages saved and removed", options, async () => {
    let changes = 0;
    store.watchStore(() => { changes += 1; });
    await otherSaves("OLD.SPT", "newer", 7000);
    await otherSaves("ADDED.SPT", "added", 8000);
    await otherRemoves("GONE.SPT");
    await nextTurn();
    await store.refreshStore();
    assert.equal(fs.text(inStore("OLD.SPT")), "newer");
    assert.equal(fs.stat(inStore("OLD.SPT")).mtime.getTime(), 7000);
    assert.equal(fs.text(inStore("ADDED.SPT")), "added");
    assert.equal(fs.text(inStore("GONE.SPT")), null);
    assert.equal(fs.text(inStore("MOVED.SPT")), "new", "a file of this page's stays");
    assert.equal(fs.text(inStore("C.SPT")), "c", "a file the store never had stays");
    assert.ok(changes >= 1, "the sprite list was told");
    // MOVED.SPT was written just now, the others at the times their pages gave.
    assert.deepEqual(store.spriteNames(), ["MOVED.SPT", "ADDED.SPT", "OLD.SPT", "C.SPT", "B.SPT", "a.spt"]);
});

test("another page's word brings its save in without a listing", options, async () => {
    await otherSaves("TOLD.SPT", "told", 9000);
    const channel = new BroadcastChannel("drive C");
    channel.postMessage({ names: ["TOLD.SPT"] });
    channel.close();
    await until(() => fs.text(inStore("TOLD.SPT")) === "told");
});

test("a save under way is not undone by a read of the store that began before it", options, async () => {
    await otherSaves("RACE.SPT", "theirs", 10000);
    await nextTurn();
    programWrites("RACE.SPT", "mine");
    const read = store.refreshStore();
    const kept = store.keepInStore(inStore("RACE.SPT"));
    await read;
    assert.equal(await kept, true);
    assert.equal(fs.text(inStore("RACE.SPT")), "mine");
    assert.equal(await storedText("RACE.SPT"), "mine");
    await nextTurn();
    await store.refreshStore();
    assert.equal(fs.text(inStore("RACE.SPT")), "mine", "this page's own save read back as someone else's");
});

test("a file brought in is in the store before it is among the program's files", options, async () => {
    const arriving = store.putInStore("IN.SPT", new TextEncoder().encode("brought"));
    assert.equal(fs.text(inStore("IN.SPT")), null, "in the program's files before the store has it");
    assert.equal(await arriving, true);
    assert.equal(await storedText("IN.SPT"), "brought");
    assert.equal(fs.text(inStore("IN.SPT")), "brought");
    assert.equal(store.readFromStore("IN.SPT").length, "brought".length);
});

test("a file the store has no room for is not brought in", options, async () => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = () => {
        throw new DOMException("no room", "QuotaExceededError");
    };
    try {
        assert.equal(await store.putInStore("FULL.SPT", new TextEncoder().encode("too much")), false);
    } finally {
        IDBObjectStore.prototype.put = put;
    }
    assert.equal(await storedText("FULL.SPT"), null);
    assert.equal(fs.text(inStore("FULL.SPT")), null);
});
