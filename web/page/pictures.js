// The transfer module (pictures.wasm, built from web/picture_exports.cpp and
// web/transfer_exports.cpp): sptconv's own PNG decoder and encoder, the
// store's names for files brought in and the links' codes, fetched and
// compiled the first time a file comes in, a link is made or opened, or a
// PNG goes out, so that the programs' first load does without it. Each
// bring-in of pictures and each download has an instance of its own: the
// memory a large picture took goes with it; the names and links share one
// kept instance.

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
    if (!address) throw new RangeError("the transfer module has no memory left");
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

async function instance() {
    const [script, wasm] = await compile();
    let failed;
    const failure = new Promise((resolve, reject) => { failed = reject; });
    const module = await Promise.race([failure, script.default({
        instantiateWasm: (imports, receive) => {
            WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance), failed);
            return {};
        },
    })]);
    return module;
}

// A fresh instance of the module, for one bring-in or one download: its
// memory goes when the caller lets go of it. Fails when the module cannot
// be loaded.
export async function pictureConverter() {
    return converter(await instance());
}

// The result of the module's call name on C strings of texts, then bytes
// (an address and a size) if given, then values, read before they are freed.
function call(module, name, texts, bytes, ...values) {
    const answer = (...parameters) => {
        const address = module.calls[name](...parameters);
        return readResult(module.HEAPU8, address);
    };
    const inTexts = (index, addresses) => {
        if (index < texts.length) {
            return withText(module, texts[index], (address) => inTexts(index + 1, [...addresses, address]));
        }
        return bytes ? withData(module, bytes, (data, size) => answer(...addresses, data, size, ...values))
            : answer(...addresses, ...values);
    };
    return inTexts(0, []);
}

let kept = null;

// The calls of the store's names and the links' codes, on one instance made
// at the first and kept; each answers at once. Fails when the module cannot
// be loaded (and the next call tries again).
export function transfers() {
    kept ??= instance().then((module) => ({
        // { name } of the store, or { refusal } where no name can be made.
        storeNameOf: (fileName) => {
            const named = call(module, "storeName", [fileName]);
            return named.outcome === DONE ? { name: named.text() } : { refusal: named.message };
        },
        // "SHIP.SPT", 2: "SHIP_2.SPT".
        numberedStoreName: (name, number) => call(module, "numberedStoreName", [name], null, number).text(),
        // { code } of a link to the file, for the text after "#", or { refusal }.
        linkOfFile: (name, bytes) => {
            const made = call(module, "linkOfFile", [name], bytes);
            return made.outcome === DONE ? { code: made.text() } : { refusal: made.message };
        },
        // { name, bytes } of the file in a link's code, or { broken } with why.
        fileOfLink: (code) => {
            const named = call(module, "linkedName", [code]);
            if (named.outcome !== DONE) return { broken: named.message };
            return { name: named.text(), bytes: call(module, "linkedFile", [code]).bytes };
        },
    }), (error) => {
        kept = null;
        throw error;
    });
    return kept;
}
