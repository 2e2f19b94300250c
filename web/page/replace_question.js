// A file brought into drive C: (Open…, a drop, a link) never replaces
// another unasked. When its store name holds a file of other bytes, the page
// asks: Replace, Keep both (the new file under a free name, which the page
// says) or Cancel; nothing is written before the answer. The same bytes
// need no question. chooseStoreName decides; the caller writes the file
// (or many at once) after it.

import { numberedStoreName } from "./store_names.js";
import { ask } from "../../backends/web/page/status.js";
import { readFromStore, storeForUser } from "../../backends/web/page/store.js";

export const REPLACE = "Replace";
export const KEEP_BOTH = "Keep both";
export const CANCEL = "Cancel";

function sameBytes(a, b) {
    return a.length === b.length && a.every((byte, i) => byte === b[i]);
}

function storedBytes(name) {
    try {
        return readFromStore(name);
    } catch {
        return null;    // no such file
    }
}

// The first of NAME_2.SPT, NAME_3.SPT, ... that neither the store nor
// taken holds.
async function freeName(name, taken) {
    for (let number = 2; ; ++number) {
        const candidate = await numberedStoreName(name, number);
        if (storedBytes(candidate) === null && !taken.has(candidate)) return candidate;
    }
}

// Where bytes brought in from source (the file's own name, for the
// question) go: { name, same } with the store name to write them under
// (same: that name holds these bytes already, nothing to write), or null
// when the user cancels. pending maps names about to be written to their
// bytes, which count as the store's.
export async function chooseStoreName(name, bytes, source, pending = new Map()) {
    const there = pending.get(name) ?? storedBytes(name);
    if (there === null) return { name, same: false };
    if (sameBytes(there, bytes)) return { name, same: true };
    const other = await freeName(name, pending);
    const answer = await ask(`${name} in ${storeForUser()} holds another file. Replace it with ${source}, ` +
                             `keep both (${source} as ${other}), or cancel?`, [REPLACE, KEEP_BOTH, CANCEL],
                             { focus: 1 });    // so that a stray Enter replaces nothing
    if (answer === REPLACE) return { name, same: false };
    if (answer === KEEP_BOTH) return { name: other, same: false };
    return null;
}

export function noRoomFor(name) {
    return `${name} does not fit in drive C: the browser has no more room for the site's files.`;
}
