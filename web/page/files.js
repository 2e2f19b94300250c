// Sprites in and out of the store through the page's buttons: Open… and a
// drop bring an SPT or PNG in (bring_in.js), the downloads take the chosen
// sprite out as SPT or as the PNG sptconv writes at the pixels per cell
// chosen, and say why they cannot while there is none.

import { focusScreen } from "../../backends/web/page/canvas.js";
import { say } from "../../backends/web/page/status.js";
import { readFromStore, spriteNames, storeForUser, watchStore } from "../../backends/web/page/store.js";
import { acceptDrops, bringIn } from "./bring_in.js";
import { pictureConverter } from "./pictures.js";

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

// The PNG `sptconv NAME.SPT NAME.png --scale N` writes, byte for byte.
async function downloadPng() {
    const name = spriteList.value;
    if (!name) return;
    const scale = document.getElementById("png-scale").valueAsNumber;
    let made;
    try {
        made = (await pictureConverter()).pngFromSpt(name, readFromStore(name), Number.isInteger(scale) ? scale : 0);
    } catch {
        say(`${name} cannot be made a PNG: the page's picture code did not load.`);
        return;
    }
    if (made.refusal) {
        say(made.refusal);
        return;
    }
    download(new Blob([made.bytes], { type: "image/png" }), name.replace(/\.spt$/i, "") + ".png");
    say("");
}

// While files come in, the list waits: listed once at the end, not once a file.
let bringing = 0;

async function bringAll(files) {
    ++bringing;
    try {
        await bringIn(files);
    } finally {
        --bringing;
        listSprites();
    }
    focusScreen();
}

export function startFiles() {
    watchStore(() => {
        if (bringing === 0) listSprites();
    });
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
    document.getElementById("download-png").addEventListener("click", async () => {
        await downloadPng();
        focusScreen();
    });
}
