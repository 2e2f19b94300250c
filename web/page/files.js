// Sprites in and out of the store through the page's buttons: Open… brings
// an SPT or PNG in (a PNG made an SPT by sptconv's rules in the program),
// the downloads take the chosen sprite out as SPT or PNG.

import { focusScreen } from "./canvas.js";
import { heap, program, readText, withBytes, withCStrings } from "./program.js";
import { say } from "./status.js";
import { putInStore, readFromStore, spriteNames, storeForUser, watchStore } from "./store.js";

const PNG_SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10];

const spriteList = document.getElementById("sprite-file");

// The newest sprite first, chosen.
function listSprites() {
    const names = spriteNames();
    spriteList.textContent = "";
    names.forEach((name) => {
        const option = document.createElement("option");
        option.value = name;
        option.textContent = name;
        spriteList.appendChild(option);
    });
    const none = names.length === 0;
    spriteList.disabled = none;
    document.getElementById("download-spt").disabled = none;
    document.getElementById("download-png").disabled = none;
}

function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

function downloadSpt() {
    const name = spriteList.value;
    if (!name) return;
    download(new Blob([readFromStore(name)], { type: "application/octet-stream" }), name);
}

function transferMessage() {
    return readText(program().transferMessage());
}

function downloadPng() {
    const name = spriteList.value;
    if (!name) return;
    const refused = withBytes(readFromStore(name), (bytes, size) =>
        withCStrings([name], (cName) => program().spritePixels(cName, bytes, size))) !== 0;
    if (refused) {
        say(transferMessage());
        return;
    }
    const width = program().transferWidth();
    const height = program().transferHeight();
    const address = program().transferPixels();
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d");
    const data = context.createImageData(width, height);
    data.data.set(heap().subarray(address, address + width * height * 4));
    context.putImageData(data, 0, 0);
    canvas.toBlob((blob) => download(blob, name.replace(/\.spt$/i, "") + ".png"), "image/png");
    say("");
}

// Stored under the file's own name, in capitals, as the editor's names are.
function storeName(fileName) {
    return fileName.replace(/\.[^.]*$/, "").toUpperCase() + ".SPT";
}

async function decodePicture(file) {
    const bitmap = await createImageBitmap(file, { colorSpaceConversion: "none", premultiplyAlpha: "none" });
    const canvas = document.createElement("canvas");
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const context = canvas.getContext("2d", { willReadFrequently: true });
    context.drawImage(bitmap, 0, 0);
    return context.getImageData(0, 0, bitmap.width, bitmap.height);
}

// The SPT bytes of a decoded picture, or the message why it has none.
function pictureToSpt(file, image) {
    const result = withBytes(image.data, (rgba) =>
        withCStrings([file.name], (name) => program().pictureToSpt(name, rgba, image.width, image.height)));
    if (result !== 0) return { refusal: transferMessage() };
    const address = program().transferSpt();
    return { bytes: heap().slice(address, address + program().transferSptSize()) };
}

function isPng(bytes) {
    return bytes.length >= PNG_SIGNATURE.length && PNG_SIGNATURE.every((b, i) => bytes[i] === b);
}

// The SPT bytes a file brings, or the message why it brings none.
async function sptOf(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!isPng(bytes)) {
        if (!/\.spt$/i.test(file.name)) return { refusal: "sptconv: " + file.name + ": not a PNG file" };
        return { bytes };
    }
    let image;
    try {
        image = await decodePicture(file);
    } catch (error) {
        return { refusal: "sptconv: " + file.name + ": broken PNG: the browser cannot decode it" };
    }
    return pictureToSpt(file, image);
}

// "" when the file is in the store, else why not.
async function bringIn(file) {
    const { bytes, refusal } = await sptOf(file);
    if (refusal) return refusal;
    const name = storeName(file.name);
    if (await putInStore(name, bytes)) return "";
    return `${name} does not fit in drive C: the browser has no more room for the site's files.`;
}

export async function openFile(file) {
    const refusal = await bringIn(file);
    say(refusal || storeName(file.name) + " is in " + storeForUser() + ".");
}

export function startFiles() {
    watchStore(listSprites);
    const openInput = document.getElementById("open-file");
    document.getElementById("open").addEventListener("click", () => openInput.click());
    openInput.addEventListener("change", async () => {
        const files = Array.from(openInput.files);
        openInput.value = "";
        for (const file of files) await openFile(file);
        focusScreen();
    });
    document.getElementById("download-spt").addEventListener("click", () => {
        downloadSpt();
        focusScreen();
    });
    document.getElementById("download-png").addEventListener("click", () => {
        downloadPng();
        focusScreen();
    });
}
