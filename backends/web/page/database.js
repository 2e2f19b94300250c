// The IndexedDB database that keeps drive C: (one entry per file, and a
// stamp per file that tells one save from another) and the transactions on
// it, each ended when it does not finish in time.

export const DATABASE = "drive C";
export const FILES = "files";      // name → the file's bytes
export const STAMPS = "stamps";    // name → { stamp, time }: which save of the file is there, and when
export const META = "meta";        // "migrated" once an older store was taken over
// Longer than any write of a sane store takes on a slow machine.
const STORE_TIMEOUT_MS = 10000;

let database = null;     // the open connection, or null to open one at the next operation

export function newStamp() {
    return `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
}

export function within(promise, what, onLate = () => {}) {
    let timer;
    const late = new Promise((resolve, reject) => {
        timer = setTimeout(() => {
            onLate();
            reject(new Error(`${what} did not finish in ${STORE_TIMEOUT_MS} ms`));
        }, STORE_TIMEOUT_MS);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

export function requestDone(request) {
    return new Promise((resolve, reject) => {
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
}

function transactionDone(transaction) {
    return new Promise((resolve, reject) => {
        transaction.oncomplete = () => resolve();
        transaction.onerror = () => reject(transaction.error);
        transaction.onabort = () => reject(transaction.error || new Error("the transaction was aborted"));
    });
}

// The connection, opened again after a failure: the browser closes it when
// its files fail (a full disk), and a later operation may well succeed.
export async function connection() {
    if (!database) {
        const db = await openDatabase();
        db.onclose = () => {
            if (database === db) database = null;
        };
        database = db;
    }
    return database;
}

function dropConnection() {
    if (!database) return;
    try {
        database.close();
    } catch (error) {
        // closed already
    }
    database = null;
}

// A transaction, ended when it does not finish in time.
export async function transact(stores, mode, work) {
    const db = await connection();
    const transaction = db.transaction(stores, mode, mode === "readwrite" ? { durability: "strict" } : {});
    let result;
    try {
        result = work(transaction);
    } catch (error) {
        transaction.abort();
        throw error;
    }
    const done = transactionDone(transaction).then(() => result);
    try {
        return await within(done, `a ${mode} of the store`, () => {
            try {
                transaction.abort();
            } catch (error) {
                // finished meanwhile
            }
        });
    } catch (error) {
        dropConnection();
        throw error;
    }
}

function openDatabase() {
    const request = indexedDB.open(DATABASE, 1);
    request.onupgradeneeded = () => {
        const db = request.result;
        db.createObjectStore(FILES);
        db.createObjectStore(STAMPS);
        db.createObjectStore(META);
    };
    // One that opens too late is closed as soon as it comes.
    let late = false;
    const opened = requestDone(request).then((db) => {
        if (late) db.close();
        // A newer page of the site that changes the database's layout comes first.
        db.onversionchange = () => db.close();
        return db;
    });
    return within(opened, "opening the store", () => { late = true; });
}
