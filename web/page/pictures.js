// The picture module (pictures.wasm, built from web/picture_exports.cpp):
// sptconv's own PNG decoder and encoder, fetched and compiled the first time
// a picture comes in or a PNG goes out, so that the programs' first load
// does without it. Each bring-in and each download has an instance of its
// own: the memory a large picture took goes with it.

import { DONE, NEAREST_HELPS, readResult } from "./results.js";

let compiled = null;

function compile() {
    if (!compiled) {
        const script = new URL("../pictures.js", import.meta.url);
        const wasm = new URL("../pictures.wasm", import.meta.url);
        compiled = Promise.all([
            import(script.href),
            WebAssembly.compileStreaming(fetch(wasm)),
        ]).catch((error) => {
            compiled = null;
            throw error;
        });
    }
    return compiled;
}

// A C string in the module's memory, for the length of one call.
function withText(module, text, call) {
    const bytes = new TextEncoder().encode(text + "\0");
    return withData(module, bytes, (address) => call(address));
}

function withData(module, bytes, call) {
    const address = module._malloc(Math.max(1, bytes.length));
    if (!address) throw new RangeError("the picture module has no memory left");
    try {
        module.HEAPU8.set(bytes, address);
        return call(address, bytes.length);
    } finally {
        module._free(address);
    }
}

// { bytes, scale } of the file made, or { refusal, nearestHelps }.
function result(module, address) {
    const made = readResult(module.HEAPU8, address);
    if (made.outcome !== DONE) return { refusal: made.message, nearestHelps: made.outcome === NEAREST_HELPS };
    return { bytes: made.bytes, scale: made.scale };
}

function converter(module) {
    return {
        // The SPT file sptconv makes of a PNG file's bytes (with nearest: as --nearest).
        sptFromPng: (name, png, nearest) => withText(module, name, (cName) => withData(module, png, (data, size) =>
            result(module, module.calls.sptFromPng(cName, data, size, nearest ? 1 : 0)))),
        // The PNG sptconv writes of an SPT file's bytes at scale pixels a cell.
        pngFromSpt: (name, spt, scale) => withText(module, name, (cName) => withData(module, spt, (data, size) =>
            result(module, module.calls.pngFromSpt(cName, data, size, scale)))),
    };
}

// A fresh instance of the module, for one bring-in or one download: its
// memory goes when the caller lets go of it. Fails when the module cannot
// be loaded.
export async function pictureConverter() {
    const [script, wasm] = await compile();
    let failed;
    const failure = new Promise((resolve, reject) => { failed = reject; });
    const module = await Promise.race([failure, script.default({
        instantiateWasm: (imports, receive) => {
            WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance), failed);
            return {};
        },
    })]);
    return converter(module);
}
