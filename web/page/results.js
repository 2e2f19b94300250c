// What a call of the page into the programs' module or the transfer module
// gives back (web/page_result.h): one record of seven 32-bit fields in the
// module's memory, read right after the call, before the next one.

const OUTCOME = 0;
const SCALE = 1;
const MESSAGE = 2;
const BYTES = 3;
const SIZE = 4;
const WIDTH = 5;
const HEIGHT = 6;
const FIELDS = 7;

export const DONE = 0;
export const REFUSED = 1;
export const NEAREST_HELPS = 2;

// heap: the module's memory as bytes; address: the record's.
export function readResult(heap, address) {
    const fields = new Int32Array(heap.buffer, address, FIELDS);
    const at = fields[BYTES];
    const bytes = heap.slice(at, at + fields[SIZE]);
    const message = fields[MESSAGE];
    return {
        outcome: fields[OUTCOME],
        scale: fields[SCALE],
        message: new TextDecoder().decode(heap.subarray(message, heap.indexOf(0, message))),
        bytes,
        width: fields[WIDTH],
        height: fields[HEIGHT],
        text: () => new TextDecoder().decode(bytes),
    };
}
