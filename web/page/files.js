// Sprites in and out of the store through the page's buttons: Open… and a
// drop bring an SPT or PNG in (bring_in.js), the downloads take the chosen
// sprite out as SPT or PNG, and say why they cannot while there is none.

import { focusScreen } from "../../backends/web/page/canvas.js";
import { heap, program, withBytes, withCStrings } from "../../backends/web/page/program.js";
import { say } from "../../backends/web/page/status.js";
import { acceptDrops, bringIn } from "./bring_in.js";
import { DONE, readResult } from "./results.js";
import { readFromStore, spriteNames, storeForUser, watchStore } from "../../backends/web/page/store.js";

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
    document.getElementById("download-why").textContent = none
        ? `No sprite in ${storeForUser()} yet to download.` : "";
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

function downloadPng() {
    const name = spriteList.value;
    if (!name) return;
    const made = readResult(heap(), withBytes(readFromStore(name), (bytes, size) =>
        withCStrings([name], (cName) => program().spritePixels(cName, bytes, size))));
    if (made.outcome !== DONE) {
        say(made.message);
        return;
    }
    const { width, height } = made;
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d");
    const data = context.createImageData(width, height);
    data.data.set(made.bytes);
    context.putImageData(data, 0, 0);
    canvas.toBlob((blob) => download(blob, name.replace(/\.spt$/i, "") + ".png"), "image/png");
    say("");
}

async function bringAll(files) {
    for (const file of files) await bringIn(file);
    focusScreen();
}

export function startFiles() {
    watchStore(listSprites);
    acceptDrops(bringAll);
    const openInput = document.getElementById("open-file");
    document.getElementById("open").addEventListener("click", () => openInput.click());
    openInput.addEventListener("change", async () => {
        const files = Array.from(openInput.files);
        openInput.value = "";
        await bringAll(files);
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
