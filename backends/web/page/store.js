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

// "open": in use; "unusable": it failed at the start (a full disk, say) and
// is tried again at the next save, file brought in and listing; "absent":
// the browser has no IndexedDB, and the files last until the page closes.
let storeState = "unusable";
const UNUSABLE = "The browser cannot keep the page's files now (is its disk full?): a save fails until it can.";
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

// ---- Names: a file directly in /home/web (or below it) by its path there,
// as the store has always named them; any other file of drive C: by its
// path as the programs show it, C:\home\UP.SPT: a name without "/", which
// a page of an earlier build keeps as one more file of its own directory.

const OUTSIDE = "C:";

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

// The store's name for a path of the program, or null for a save's
// temporary file, which is no file of the store until it is renamed.
export function nameOf(path) {
    if (!path) return null;
    const full = absolute(path);
    if (isTemporary(full.slice(full.lastIndexOf("/") + 1))) return null;
    if (full.startsWith(STORE + "/")) return full.slice(STORE.length + 1);
    return OUTSIDE + full.replace(/\//g, "\\");
}

// The program's path of a name of the store.
function pathOf(name) {
    return name.startsWith(OUTSIDE + "\\") ? name.slice(OUTSIDE.length).replace(/\\/g, "/") : STORE + "/" + name;
}

function fileBytes(name) {
    const FS = program().files();
    const path = pathOf(name);
    try {
        if (!FS.isFile(FS.stat(path).mode)) return null;
    } catch (error) {
        return null;    // not there
    }
    return FS.readFile(path);
}

// The directories a file of the store is in, made where they are not there.
function makeDirectories(path) {
    const FS = program().files();
    let directory = "";
    for (const part of path.split("/").slice(1, -1)) {
        directory += "/" + part;
        try {
            FS.mkdir(directory);
        } catch (error) {
            // there already
        }
    }
}

// Puts the store's version of a file into the program's files: a new file
// renamed over the old, so that a file the program has open keeps its bytes.
function placeFile(name, entry) {
    const FS = program().files();
    const path = pathOf(name);
    if (!entry) {
        try {
            FS.unlink(path);
        } catch (error) {
            // not there
        }
        known.delete(name);
        return;
    }
    makeDirectories(path);
    const slash = path.lastIndexOf("/");
    const temporary = `${path.slice(0, slash)}/.~page-${path.slice(slash + 1)}.part`;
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

// Writes changes ([{ name, bytes }]) to the store, their names pending
// meanwhile; settle(name, kept) for each once the store has answered.
// Resolves to whether it kept them.
function writeTracked(changes, settle) {
    changes.forEach(({ name }) => pending.add(name));
    busy(true);
    return storeUsable().then((usable) => (usable ? writeChanges(changes) : false)).then((kept) => {
        changes.forEach(({ name }) => {
            pending.delete(name);
            settle(name, kept);
        });
        busy(false);
        changed();
        return kept;
    });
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
    if (storeState === "absent" || changes.length === 0) {
        changed();
        return Promise.resolve(true);
    }
    return writeTracked(changes, (name, kept) => {
        if (!kept) placeFile(name, known.get(name));
    });
}

// Files the page brings in ([{ name, bytes }]): into the store first, in one
// transaction, and into the program's files only once the store has them.
// Resolves to whether they fit.
export function putAllInStore(files) {
    if (!opened && opening) return opening.then(() => putAllInStore(files));
    if (storeState === "absent") {
        files.forEach(({ name, bytes }) => placeFile(name, { stamp: newStamp(), time: Date.now(), bytes }));
        changed();
        return Promise.resolve(true);
    }
    return writeTracked(files, (name, kept) => {
        if (kept) placeFile(name, known.get(name));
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
    if (storeState !== "open") return storeUsable().then(() => {});
    return inTurn(readAll).then((found) => {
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

// What an earlier build's page saved comes in first, at every read: such a
// page may still be open and saving.
async function readAll() {
    await takeOverEarlier();
    return readChanges();
}

function takeOverEarlier() {
    return migrate().catch((error) => {
        console.warn("drive C: the earlier store not taken over:", error && (error.name || error.message));
    });
}

// The first read of a page, at its start or once an unusable store can be
// used: the files a visitor's drive C: starts with put in where the earlier
// store left their names free.
async function readFirst() {
    await connection();
    await takeOverEarlier();
    await giveFirstFiles().catch((error) => {
        console.warn("drive C: the example not put in:", error && (error.name || error.message));
    });
    return inTurn(readChanges);
}

// The store is opened and read as soon as the page's modules are there,
// while the program is still compiling; the program takes what was read
// when it starts (what another page saves meanwhile comes in at the next
// listing or load, as always).
const firstRead = window.indexedDB ? readFirst() : Promise.reject(new Error("no IndexedDB"));
firstRead.catch(() => {});

// Resolves to whether the store is open, trying an unusable one again.
function storeUsable() {
    if (storeState !== "unusable") return Promise.resolve(storeState === "open");
    return readFirst().then((found) => {
        useStore(found);
        say("The browser keeps the page's files again.");
        changed();
        return true;
    }, (error) => {
        console.warn("drive C: still no store:", error && (error.name || error.message));
        return false;
    });
}

function useStore(found) {
    storeState = "open";
    applyChanges(found);
    if (window.BroadcastChannel) {
        channel = new BroadcastChannel(DATABASE);
        channel.onmessage = () => refresh();
    }
}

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
        useStore(await firstRead);
    } catch (error) {
        console.warn("drive C: no store:", error && (error.name || error.message));
        if (window.indexedDB) {
            say(UNUSABLE);
        } else {
            storeState = "absent";
            say("This browser keeps no files for the page: sprites last until it is closed.");
        }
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
