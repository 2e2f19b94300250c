// The files a visitor's drive C: starts with (an example to work on), put
// into the store once a browser, by whichever page opens the store first,
// and only under names the store does not hold: a file of the visitor's own
// is never replaced. One transaction checks and writes, so two pages opening
// at once give them once.

import { FILES, META, STAMPS, newStamp, requestDone, transact } from "./database.js";

const GIVEN = "first files given";

let offered = [];
let whenGiven = () => {};

// files: [{ name, bytes }], bytes() resolving to the file's bytes (asked
// only when the files were never given); given(names) is called with the
// names put in. Called while the page's modules load, before the store's
// first read.
export function offerFirstFiles(files, given = () => {}) {
    offered = files;
    whenGiven = given;
}

export async function giveFirstFiles() {
    if (offered.length === 0) return;
    const done = await transact([META], "readonly", (t) => requestDone(t.objectStore(META).get(GIVEN)));
    if (done) return;
    const files = await Promise.all(offered.map(async ({ name, bytes }) => ({ name, bytes: await bytes() })));
    const put = [];
    await transact([FILES, STAMPS, META], "readwrite", (transaction) => {
        const meta = transaction.objectStore(META);
        meta.get(GIVEN).onsuccess = (event) => {
            if (event.target.result) return;
            const contents = transaction.objectStore(FILES);
            const stamps = transaction.objectStore(STAMPS);
            for (const { name, bytes } of files) {
                stamps.get(name).onsuccess = (got) => {
                    if (got.target.result) return;
                    contents.put(bytes, name);
                    stamps.put({ stamp: newStamp(), time: Date.now() }, name);
                    put.push(name);
                };
            }
            meta.put(true, GIVEN);
        };
    });
    if (put.length) whenGiven(put);
}
