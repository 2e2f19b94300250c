// The store of earlier versions of the page, the whole directory in one
// IndexedDB database of Emscripten's IDBFS, taken over into drive C:'s
// database: at every read of the store, since a page of such a version may
// still be open and saving there. A file of it comes over when it is newer
// than the store's file of that name and than what was taken of it before.

import { FILES, META, STAMPS, newStamp, requestDone, transact, within } from "./database.js";

// IDBFS named the database after its mount point, whose files it kept
// under their paths, with an index of their times.
const OLD_DATABASE = "/home/web";
const OLD_FILES = "FILE_DATA";
const OLD_TIMES = "timestamp";
// The META entry of each name taken over: the time of the file taken.
const TAKEN = "taken:";

export async function migrate() {
    if (!(await mayBeThere())) return;
    const db = await openOld();
    if (!db) return;
    try {
        const times = await oldTimes(db);
        if (times.size === 0) return;
        const wanted = await newerThanTaken(times);
        if (wanted.length === 0) return;
        const old = await oldFiles(db, wanted);
        await takeOver(old);
    } finally {
        db.close();
    }
}

function newer(time, stamp, taken) {
    return time > (stamp ? stamp.time : -Infinity) && time > (taken ?? -Infinity);
}

// The names whose old file is newer than the store's and than the last taken.
function newerThanTaken(times) {
    return transact([STAMPS, META], "readonly", (transaction) => {
        const wanted = [];
        const stamps = transaction.objectStore(STAMPS);
        const meta = transaction.objectStore(META);
        for (const [name, time] of times) {
            stamps.get(name).onsuccess = (stamp) => {
                meta.get(TAKEN + name).onsuccess = (taken) => {
                    if (newer(time, stamp.target.result, taken.target.result)) wanted.push(name);
                };
            };
        }
        return wanted;
    });
}

// The same test again in the transaction that writes, which another page
// may have run first.
function takeOver(old) {
    return transact([FILES, STAMPS, META], "readwrite", (transaction) => {
        const files = transaction.objectStore(FILES);
        const stamps = transaction.objectStore(STAMPS);
        const meta = transaction.objectStore(META);
        for (const { name, time, bytes } of old) {
            stamps.get(name).onsuccess = (stamp) => {
                meta.get(TAKEN + name).onsuccess = (taken) => {
                    if (!newer(time, stamp.target.result, taken.target.result)) return;
                    files.put(bytes, name);
                    stamps.put({ stamp: newStamp(), time }, name);
                    meta.put(time, TAKEN + name);
                };
            };
        }
    });
}

// Without a list of the site's databases, the older one is looked for.
async function mayBeThere() {
    if (!indexedDB.databases) return true;
    try {
        const databases = await within(indexedDB.databases(), "listing the databases");
        return databases.some((database) => database.name === OLD_DATABASE);
    } catch (error) {
        return true;
    }
}

// The older database, or null when there is none (it is not made now either).
function openOld() {
    return within(new Promise((resolve) => {
        const request = indexedDB.open(OLD_DATABASE);
        request.onupgradeneeded = () => request.transaction.abort();
        request.onerror = () => resolve(null);
        request.onsuccess = () => {
            const db = request.result;
            // An earlier page that changes it comes first.
            db.onversionchange = () => db.close();
            if (db.objectStoreNames.contains(OLD_FILES)) {
                resolve(db);
            } else {
                db.close();
                resolve(null);
            }
        };
    }), "opening the older store").catch(() => null);
}

function nameOf(key) {
    const path = String(key);
    const name = path.slice(OLD_DATABASE.length + 1);
    return path.startsWith(OLD_DATABASE + "/") && name !== "" && !name.includes("/") ? name : null;
}

function timeOf(value) {
    return value instanceof Date ? value.getTime() : Number(value);
}

// name → time of each file directly in the older store, from its index of
// times alone: the files' bytes are read only when one is newer.
function oldTimes(db) {
    return oldRead(db, new Map(), (store, times) => {
        const byTime = store.indexNames.contains(OLD_TIMES);
        const cursor = byTime ? store.index(OLD_TIMES).openKeyCursor() : store.openCursor();
        cursor.onsuccess = () => {
            const at = cursor.result;
            if (!at) return;
            const name = nameOf(at.primaryKey);
            const time = timeOf(byTime ? at.key : at.value && at.value.timestamp);
            if (name !== null && Number.isFinite(time)) times.set(name, time);
            at.continue();
        };
    });
}

// The files of these names, as they are in the older store now.
function oldFiles(db, names) {
    return oldRead(db, [], (store, files) => {
        for (const name of names) {
            store.get(`${OLD_DATABASE}/${name}`).onsuccess = (event) => {
                const entry = event.target.result;
                if (entry && entry.contents) {
                    files.push({ name, time: timeOf(entry.timestamp), bytes: new Uint8Array(entry.contents) });
                }
            };
        }
    });
}

// One read-only transaction on the older store: what read collects once it
// is complete; nothing when it fails.
function oldRead(db, collected, read) {
    const nothing = collected instanceof Map ? new Map() : [];
    return within(new Promise((resolve) => {
        const transaction = db.transaction(OLD_FILES);
        transaction.oncomplete = () => resolve(collected);
        transaction.onabort = () => resolve(nothing);
        read(transaction.objectStore(OLD_FILES), collected);
    }), "reading the older store").catch(() => nothing);
}
