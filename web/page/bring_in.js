// Files brought into the store from the computer, by Open… or by a drop on
// the page: an SPT file as it is, a PNG made an SPT by sptconv's rules in the
// program, under a name the editor can type. A picture's size is read from
// its header and checked before any pixel is decoded; one with colours
// outside the 16 is offered the page's choice of the nearest ones. The
// program is told, and spredit's painting mode loads it at once.

import { heap, program, withBytes, withCStrings } from "../../backends/web/page/program.js";
import { programName, say, sayWithChoice } from "../../backends/web/page/status.js";
import { STORE, putInStore, storeForUser } from "../../backends/web/page/store.js";
import { keyArrived } from "../../backends/web/page/wait.js";
import { DONE, NEAREST_HELPS, readResult } from "./results.js";

const PNG_SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10];
// The signature, the first chunk's length and type, then IHDR's width and height.
const IHDR_TYPE_AT = 12;
const IHDR_WIDTH_AT = 16;
const IHDR_HEIGHT_AT = 20;
const HEADER_BYTES = 24;

function isPng(bytes) {
    return bytes.length >= PNG_SIGNATURE.length && PNG_SIGNATURE.every((b, i) => bytes[i] === b);
}

// The picture's width and height from its IHDR chunk, or null.
function pictureSize(header) {
    if (header.length < HEADER_BYTES) return null;
    const type = String.fromCharCode(...header.subarray(IHDR_TYPE_AT, IHDR_TYPE_AT + 4));
    if (type !== "IHDR") return null;
    const view = new DataView(header.buffer, header.byteOffset, header.length);
    return { width: view.getUint32(IHDR_WIDTH_AT), height: view.getUint32(IHDR_HEIGHT_AT) };
}

async function decodePicture(file) {
    const bitmap = await createImageBitmap(file, { colorSpaceConversion: "none", premultiplyAlpha: "none" });
    const canvas = document.createElement("canvas");
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const context = canvas.getContext("2d", { willReadFrequently: true });
    context.drawImage(bitmap, 0, 0);
    bitmap.close();
    return context.getImageData(0, 0, canvas.width, canvas.height);
}

// The store's name for the file: { name } or { refusal }.
function nameInStore(fileName) {
    const named = readResult(heap(), withCStrings([fileName], (cName) => program().storeName(cName)));
    return named.outcome === DONE ? { name: named.text() } : { refusal: named.message };
}

// { bytes } of the SPT file, or { refusal, nearestHelps }.
function pictureToSpt(fileName, image, nearest) {
    const made = readResult(heap(), withBytes(image.data, (rgba) => withCStrings([fileName], (cName) =>
        program().pictureToSpt(cName, rgba, image.width, image.height, nearest ? 1 : 0))));
    if (made.outcome !== DONE) return { refusal: made.message, nearestHelps: made.outcome === NEAREST_HELPS };
    return { bytes: made.bytes };
}

function sizeRefusal(fileName, size) {
    const checked = readResult(heap(), withCStrings([fileName], (cName) =>
        program().checkPictureSize(cName, size.width, size.height)));
    return checked.outcome === DONE ? "" : checked.message;
}

// What the user is told once the file is in the store; spredit's painting
// mode takes it at once and the message then says so (fileTaken).
function arrivedMessage(name) {
    const bare = name.replace(/\.SPT$/, "");
    const where = `${name} is in ${storeForUser()}.`;
    if (programName === "shipdemo") {
        return name === "SHIP.SPT" ? `${where} shipdemo flies it when it starts again.`
            : `${where} shipdemo flies SHIP.SPT: spredit loads ${bare} with F2 and saves it as SHIP with F3.`;
    }
    return `${where} To load it, press F2 in the editor and type ${bare}.`;
}

export function fileTaken(path) {
    say(`${path.slice(path.lastIndexOf("/") + 1)} is on the screen, loaded from ${storeForUser()} (F8 undoes it).`);
}

// Into the store first: a file that does not fit is refused, and the
// program hears of it only once the store has it.
async function arrive(name, bytes) {
    if (!(await putInStore(name, bytes))) {
        say(`${name} does not fit in drive C: the browser has no more room for the site's files.`);
        return;
    }
    say(arrivedMessage(name));
    withCStrings([`${STORE}/${name}`], (cPath) => program().fileArrived(cPath));
    keyArrived();
}

// Brings one file in; resolves when it is in the store or refused.
export async function bringIn(file) {
    const named = nameInStore(file.name);
    if (named.refusal) return say(named.refusal);
    const header = new Uint8Array(await file.slice(0, HEADER_BYTES).arrayBuffer());
    if (!isPng(header)) {
        if (!/\.spt$/i.test(file.name)) return say(`${file.name} is neither an SPT sprite nor a PNG picture.`);
        return arrive(named.name, new Uint8Array(await file.arrayBuffer()));
    }
    const size = pictureSize(header);
    if (!size) return say(`${file.name} is a broken PNG picture.`);
    const tooLarge = sizeRefusal(file.name, size);
    if (tooLarge) return say(tooLarge);
    let image;
    try {
        image = await decodePicture(file);
    } catch {
        return say(`${file.name} is a broken PNG picture: the browser cannot decode it.`);
    }
    let made;
    try {
        made = pictureToSpt(file.name, image, false);
    } catch {
        return say(`There is not enough memory for ${file.name}.`);
    }
    if (made.bytes) return arrive(named.name, made.bytes);
    if (!made.nearestHelps) return say(made.refusal);
    // The page's own choice: the nearest of the 16 colours, as sptconv --nearest.
    return new Promise((resolve) => {
        sayWithChoice(`${made.refusal} Take the nearest of the 16 colours instead?`, "Nearest colours", () => {
            const mapped = pictureToSpt(file.name, image, true);
            if (mapped.bytes) {
                arrive(named.name, mapped.bytes).then(resolve);
                return;
            }
            say(mapped.refusal);
            resolve();
        }, resolve);
    });
}

// Files dropped anywhere on the page come in as Open… brings them.
export function acceptDrops(bringAll) {
    const body = document.body;
    const carriesFiles = (event) => Array.from(event.dataTransfer?.types ?? []).includes("Files");
    window.addEventListener("dragover", (event) => {
        if (!carriesFiles(event)) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = "copy";
        body.classList.add("dropping");
    });
    window.addEventListener("dragleave", (event) => {
        if (event.relatedTarget === null) body.classList.remove("dropping");
    });
    window.addEventListener("drop", (event) => {
        body.classList.remove("dropping");
        if (!carriesFiles(event)) return;
        event.preventDefault();
        bringAll(Array.from(event.dataTransfer.files));
    });
}
