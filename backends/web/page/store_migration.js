// The store of earlier versions of the page, the whole directory in one
// IndexedDB database of Emscripten's IDBFS, taken over into drive C:'s
// database once.

import { FILES, META, STAMPS, newStamp, requestDone, transact, within } from "./database.js";

// IDBFS named the database after its mount point, whose files it kept
// under their paths.
const OLD_DATABASE = "/home/web";
const OLD_FILES = "FILE_DATA";

// The files of the older whole-store database, taken over once: a file
// saved in the new store already is newer and stays.
export async function migrate() {
    if (!(await mayBeThere())) return;
    const done = await transact([META], "readonly", (t) => requestDone(t.objectStore(META).get("migrated")));
    if (done) return;
    const old = await oldFiles();
    await transact([FILES, STAMPS, META], "readwrite", (transaction) => {
        const meta = transaction.objectStore(META);
        meta.get("migrated").onsuccess = (event) => {
            if (event.target.result) return;
            const files = transaction.objectStore(FILES);
            const stamps = transaction.objectStore(STAMPS);
            for (const { name, time, bytes } of old) {
                stamps.get(name).onsuccess = (got) => {
                    if (got.target.result) return;
                    files.put(bytes, name);
                    stamps.put({ stamp: newStamp(), time }, name);
                };
            }
            meta.put(true, "migrated");
        };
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

// The files directly in the older store, or none when there is none. It
// is left in place.
function oldFiles() {
    return within(new Promise((resolve) => {
        const request = indexedDB.open(OLD_DATABASE);
        // There was none: it is not made now either.
        request.onupgradeneeded = () => request.transaction.abort();
        request.onerror = () => resolve([]);
        request.onsuccess = () => {
            const db = request.result;
            if (!db.objectStoreNames.contains(OLD_FILES)) {
                db.close();
                resolve([]);
                return;
            }
            const files = [];
            const cursor = db.transaction(OLD_FILES).objectStore(OLD_FILES).openCursor();
            cursor.onsuccess = () => {
                const at = cursor.result;
                if (!at) {
                    db.close();
                    resolve(files);
                    return;
                }
                const name = String(at.key).slice(OLD_DATABASE.length + 1);
                const entry = at.value;
                if (String(at.key).startsWith(OLD_DATABASE + "/") && !name.includes("/") && entry && entry.contents) {
                    const time = entry.timestamp instanceof Date ? entry.timestamp.getTime() : Date.now();
                    files.push({ name, time, bytes: new Uint8Array(entry.contents) });
                }
                at.continue();
            };
            cursor.onerror = () => {
                db.close();
                resolve([]);
            };
        };
    }), "reading the older store").catch(() => []);
}
