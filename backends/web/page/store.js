// Drive C:'s working directory, /home/web, kept in IndexedDB one file at a
// time, so that every page of the site can save in it without undoing what
// another saved. The program works on its files in memory; each file it
// completes is written here in a transaction of its own (old or new, never
// half), and what other pages saved comes in at the program's start, before
// each directory listing and load, and whenever another page says so.
// Every operation ends (database.js): one that fails or takes too long
// leaves the store and the program's file as they were and is reported as
// not kept.

import { constants } from "./constants.js";
import { DATABASE, FILES, STAMPS, connection, newStamp, transact } from "./database.js";
import { program } from "./program.js";
import { programStarted, say, webConsole } from "./status.js";
import { giveFirstFiles } from "./store_first_files.js";
import { migrate } from "./store_migration.js";

// The directory the programs start in, as the program names it at start
// (its constants): set once, by openStore.
export let STORE = "";

// A temporary file of the host's safe replace: never part of the store.
function isTemporary(name) {
    return name.startsWith(constants.temporaryPrefix) && name.endsWith(constants.temporarySuffix);
}

let storeKept = false;   // false where the browser keeps no IndexedDB for the page
// name → { stamp, time, bytes }: the store's file as this page last saw it.
const known = new Map();
// Names whose change this page is writing: a refresh leaves them alone.
const pending = new Set();
const listeners = [];
let channel = null;
let persistenceAsked = false;
let writesRunning = 0;

// listener() is called whenever the store's files may have changed.
export function watchStore(listener) {
    listeners.push(listener);
}

function changed() {
    listeners.forEach((listener) => listener());
}

// One operation at a time, each ended by its own time limit.
let queueTail = Promise.resolve();
function inTurn(operation) {
    const run = queueTail.then(operation);
    queueTail = run.catch(() => {});
    return run;
}

// ---- Names: the store keeps the files directly in /home/web.

function absolute(path) {
    const FS = program().files();
    const parts = [];
    for (const part of (path.startsWith("/") ? path : FS.cwd() + "/" + path).split("/")) {
        if (part === "" || part === ".") continue;
        if (part === "..") parts.pop();
        else parts.push(part);
    }
    return "/" + parts.join("/");
}

// The store's name for a path of the program, or null for a path outside it.
export function nameOf(path) {
    if (!path) return null;
    const full = absolute(path);
    const name = full.slice(STORE.length + 1);
    if (!full.startsWith(STORE + "/") || name.includes("/") || isTemporary(name)) return null;
    return name;
}

function fileBytes(name) {
    const FS = program().files();
    const path = STORE + "/" + name;
    try {
        if (!FS.isFile(FS.stat(path).mode)) return null;
    } catch (error) {
        return null;    // not there
    }
    return FS.readFile(path);
}

// Puts the store's version of a file into the program's files: a new file
// renamed over the old, so that a file the program has open keeps its bytes.
function placeFile(name, entry) {
    const FS = program().files();
    const path = STORE + "/" + name;
    if (!entry) {
        try {
            FS.unlink(path);
        } catch (error) {
            // not there
        }
        known.delete(name);
        return;
    }
    const temporary = `${STORE}/.~page-${name}.part`;
    FS.writeFile(temporary, entry.bytes);
    FS.utime(temporary, entry.time, entry.time);
    FS.rename(temporary, path);
    known.set(name, entry);
}

// ---- Writing

function askForPersistence() {
    if (persistenceAsked) return;
    persistenceAsked = true;
    const storage = navigator.storage;
    if (!storage || !storage.persist) return;
    storage.persisted().then((persisted) => persisted || storage.persist()).catch(() => {});
}

// Writes each change ({ name, bytes } or { name, bytes: null } for a
// removal) in one transaction; resolves to whether the store kept them.
function writeChanges(changes) {
    askForPersistence();
    return inTurn(() => transact([FILES, STAMPS], "readwrite", (transaction) => {
        const files = transaction.objectStore(FILES);
        const stamps = transaction.objectStore(STAMPS);
        return changes.map(({ name, bytes }) => {
            if (!bytes) {
                files.delete(name);
                stamps.delete(name);
                return { name, entry: null };
            }
            const entry = { stamp: newStamp(), time: Date.now(), bytes };
            files.put(bytes, name);
            stamps.put({ stamp: entry.stamp, time: entry.time }, name);
            return { name, entry };
        });
    })).then((written) => {
        written.forEach(({ name, entry }) => {
            if (entry) known.set(name, entry);
            else known.delete(name);
        });
        if (channel) channel.postMessage({ names: written.map(({ name }) => name) });
        return true;
    }, (error) => {
        console.warn("drive C: not kept:", error && (error.name || error.message));
        return false;
    });
}

function busy(running) {
    writesRunning += running ? 1 : -1;
    webConsole.storeBusy = writesRunning > 0;
    if (!running) webConsole.storeWrites += 1;
}

// The program completed the file at path (or removed it), and the one at
// also (a rename's old name); resolves to whether the store kept them. The
// bytes are taken now, before anything else can change them. When the
// store cannot keep them, the program's files get the store's back.
export function keepInStore(path, also) {
    const changes = [];
    for (const name of new Set([nameOf(path), nameOf(also)])) {
        if (name === null) continue;
        const bytes = fileBytes(name);
        if (bytes || known.has(name)) changes.push({ name, bytes });
    }
    if (!storeKept || changes.length === 0) {
        changed();
        return Promise.resolve(true);
    }
    changes.forEach(({ name }) => pending.add(name));
    busy(true);
    return writeChanges(changes).then((kept) => {
        changes.forEach(({ name }) => {
            pending.delete(name);
            if (!kept) placeFile(name, known.get(name));
        });
        busy(false);
        changed();
        return kept;
    });
}

// Files the page brings in ([{ name, bytes }]): into the store first, in one
// transaction, and into the program's files only once the store has them.
// Resolves to whether they fit.
export function putAllInStore(files) {
    if (!opened && opening) return opening.then(() => putAllInStore(files));
    if (!storeKept) {
        files.forEach(({ name, bytes }) => placeFile(name, { stamp: newStamp(), time: Date.now(), bytes }));
        changed();
        return Promise.resolve(true);
    }
    files.forEach(({ name }) => pending.add(name));
    busy(true);
    return writeChanges(files).then((kept) => {
        files.forEach(({ name }) => {
            pending.delete(name);
            if (kept) placeFile(name, known.get(name));
        });
        busy(false);
        changed();
        return kept;
    });
}

export function putInStore(name, bytes) {
    return putAllInStore([{ name, bytes }]);
}

// ---- Reading what other pages saved

// The store's stamps and the bytes of each file that differs from what this
// page knows, read in one transaction.
function readChanges() {
    return transact([FILES, STAMPS], "readonly", (transaction) => {
        const found = new Map();
        const stamps = transaction.objectStore(STAMPS);
        const files = transaction.objectStore(FILES);
        const cursor = stamps.openCursor();
        cursor.onsuccess = () => {
            const at = cursor.result;
            if (!at) return;
            const name = String(at.key);
            const stamp = at.value;
            found.set(name, null);
            const mine = known.get(name);
            if (!mine || mine.stamp !== stamp.stamp) {
                files.get(name).onsuccess = (event) => {
                    const bytes = event.target.result;
                    if (bytes) found.set(name, { stamp: stamp.stamp, time: stamp.time, bytes: new Uint8Array(bytes) });
                };
            }
            at.continue();
        };
        return found;
    });
}

function applyChanges(found) {
    let any = false;
    for (const [name, entry] of found) {
        if (entry && !pending.has(name)) {
            placeFile(name, entry);
            any = true;
        }
    }
    for (const name of [...known.keys()]) {
        if (!found.has(name) && !pending.has(name)) {
            placeFile(name, null);
            any = true;
        }
    }
    return any;
}

// Once a refresh has run, the store counts as read until the program next
// gives the browser a turn.
let readThisTurn = false;

function refresh() {
    if (!storeKept) return Promise.resolve();
    return inTurn(readChanges).then((found) => {
        if (applyChanges(found)) changed();
        readThisTurn = true;
        setTimeout(() => { readThisTurn = false; }, 0);
    }, (error) => {
        console.warn("drive C: not read:", error && (error.name || error.message));
    });
}

export function refreshStore() {
    return readThisTurn ? Promise.resolve() : refresh();
}

// ---- Start

// The store is opened and read as soon as the page's modules are there,
// while the program is still compiling; the program takes what was read
// when it starts (what another page saves meanwhile comes in at the next
// listing or load, as always).
const firstRead = (async () => {
    await connection();
    await migrate().catch((error) => {
        console.warn("drive C: the earlier store not taken over:", error && (error.name || error.message));
    });
    await giveFirstFiles().catch((error) => {
        console.warn("drive C: the example not put in:", error && (error.name || error.message));
    });
    return inTurn(readChanges);
})();
firstRead.catch(() => {});

// Resolves once the program's files hold what the store held at its
// start; null until the program starts.
let opening = null;
let opened = false;

// The program starts on its title screen at once and takes the store's
// files at its first wait (afterOpening): both programs wait for a key
// before any file operation, and the page takes none until the store is in.
export function openStore() {
    const FS = program().files();
    STORE = constants.storeDirectory;
    FS.mkdir(STORE);
    FS.chdir(STORE);
    opening = takeStore().then(() => {
        opened = true;
    });
}

// Calls call once the store's files are in the program's (at once after that).
export function afterOpening(call) {
    return opened || !opening ? call() : opening.then(call);
}

// A wait of the program while the store is not in yet ends when it is.
export function whenOpen(call) {
    return opened || !opening ? call() : opening;
}

async function takeStore() {
    try {
        const found = await firstRead;
        storeKept = true;
        applyChanges(found);
    } catch (error) {
        console.warn("drive C: no store:", error && (error.name || error.message));
        storeKept = false;
        say("This browser keeps no files for the page: sprites last until it is closed.");
    }
    if (storeKept && window.BroadcastChannel) {
        channel = new BroadcastChannel(DATABASE);
        channel.onmessage = () => refresh();
    }
    changed();
    programStarted();
}

export function readFromStore(name) {
    return program().files().readFile(STORE + "/" + name);
}

// The sprites in the store, the newest first.
export function spriteNames() {
    const FS = program().files();
    const names = [];
    FS.readdir(STORE).forEach((name) => {
        if (!/\.spt$/i.test(name)) return;
        const status = FS.stat(STORE + "/" + name);
        if (FS.isFile(status.mode)) names.push({ name, time: status.mtime.getTime() });
    });
    names.sort((a, b) => b.time - a.time || (a.name < b.name ? -1 : 1));
    return names.map((entry) => entry.name);
}

// The store as the programs show it: C:\home\web.
export function storeForUser() {
    return constants.storeForUser;
}
