// Files brought into the store from the computer, by Open… or by a drop on
// the page, one after another: an SPT file as it is, a PNG as the SPT file
// sptconv makes of it, by sptconv's own code (the transfer module,
// pictures.js): at one pixel a cell, or, for a picture too large for the
// field whose pixels come in square blocks, at the blocks' scale, which the
// page says. A file larger than any the programs can read is refused from
// its size before any of it is read; a name that holds another file is not
// replaced unasked (replace_question.js). Many files go into the store a
// few hundred at a time, the progress shown. The program is told of the
// last one in, and spredit's painting mode loads it at once.

import { program, withCStrings } from "../../backends/web/page/program.js";
import { ask, programName, say } from "../../backends/web/page/status.js";
import { STORE, afterOpening, putAllInStore, refreshStore, storeForUser } from "../../backends/web/page/store.js";
import { keyArrived } from "../../backends/web/page/wait.js";
import { pictureConverter } from "./pictures.js";
import { CANCEL, chooseStoreName, noRoomFor } from "./replace_question.js";
import { broughtInLimit, storeNameOf } from "./store_names.js";

const PNG_SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10];
const NEAREST = "Nearest colours";
// Files wait for the store in groups of at most so many files and bytes.
const GROUP_FILES = 256;
const GROUP_BYTES = 4 << 20;
// Refusals and notes named in the message after many files; the rest are counted.
const NAMED = 3;

function isPng(bytes) {
    return bytes.length >= PNG_SIGNATURE.length && PNG_SIGNATURE.every((b, i) => bytes[i] === b);
}

function inWords(bytes) {
    const units = [["GiB", 2 ** 30], ["MiB", 2 ** 20], ["KiB", 2 ** 10]];
    for (const [unit, size] of units) {
        if (bytes >= size) return `${Number((bytes / size).toFixed(1))} ${unit}`;
    }
    return `${bytes} bytes`;
}

function tooLarge(file) {
    const limit = broughtInLimit();
    // In bytes where the rounded sizes read alike.
    const close = inWords(file.size) === inWords(limit);
    const words = (bytes) => (close ? `${bytes.toLocaleString("en")} bytes` : inWords(bytes));
    return `${file.name} is ${words(file.size)}, larger than any sprite file or picture of one ` +
           `(at most ${words(limit)}): it is not read.`;
}

// How a file came in, said once it is in and again when painting mode takes it.
function notes(arrived) {
    const said = [];
    if (arrived.scale > 1) {
        said.push(`${arrived.source} is read at ${arrived.scale} x ${arrived.scale} pixels a cell.`);
    }
    if (arrived.name !== arrived.asked) {
        said.push(`${arrived.source} is kept as ${arrived.name} beside the other ${arrived.asked}.`);
    }
    return said.join(" ");
}

// What the user is told once one file is in the store; spredit's painting
// mode takes it at once and the message then says so (fileTaken).
function arrivedMessage(arrived) {
    const { name } = arrived;
    const bare = name.replace(/\.SPT$/, "");
    const where = [notes(arrived), `${name} is in ${storeForUser()}.`].filter(Boolean).join(" ");
    if (programName === "shipdemo") {
        return name === "SHIP.SPT" ? `${where} shipdemo flies it when it starts again.`
            : `${where} shipdemo flies SHIP.SPT: spredit loads ${bare} with F2 and saves it as SHIP with F3.`;
    }
    return `${where} To load it, press F2 in the editor and type ${bare}.`;
}

// The file the program was last told of, and what to say of how it and
// the files with it came in when painting mode takes it.
let lastArrived = { name: null, note: "" };

export function fileTaken(path) {
    const name = path.slice(path.lastIndexOf("/") + 1);
    const note = lastArrived.name === name ? lastArrived.note : "";
    say([`${name} is on the screen, loaded from ${storeForUser()} (F8 undoes it).`, note].filter(Boolean).join(" "));
}

// { bytes, scale } of the SPT file sptconv makes of the picture (with
// nearest: as --nearest), or { refusal, nearestHelps }.
async function convert(file, png, group, nearest) {
    let converter;
    try {
        converter = await group.pictures();
    } catch {
        return { refusal: `${file.name} cannot be read: the page's picture code did not load.` };
    }
    try {
        return converter.sptFromPng(file.name, png, nearest);
    } catch {
        return { refusal: `There is not enough memory for ${file.name}.` };
    }
}

// The picture's SPT file or { refusal }; null when the user declines the
// nearest colours, the page's own choice (as sptconv --nearest).
async function sptOfPicture(file, png, group) {
    const made = await convert(file, png, group, false);
    if (!made.refusal || !made.nearestHelps) return made;
    const answer = await ask(`${made.refusal} Take the nearest of the 16 colours instead?`, [NEAREST, CANCEL]);
    return answer === NEAREST ? convert(file, png, group, true) : null;
}

// The bytes to store for one file, { refusal }, or null when declined.
async function contentOf(file, group) {
    if (file.size > broughtInLimit()) return { refusal: tooLarge(file) };
    let bytes;
    try {
        bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
        return { refusal: `${file.name} cannot be read.` };
    }
    if (isPng(bytes)) return sptOfPicture(file, bytes, group);
    if (!/\.spt$/i.test(file.name)) return { refusal: `${file.name} is neither an SPT sprite nor a PNG picture.` };
    return { bytes, scale: 1 };
}

// The files of one bring-in: those waiting for the store, what came of
// each, and an instance of the transfer module for pictures while one is
// needed.
class Group {
    constructor() {
        this.waiting = new Map();   // name → bytes
        this.waitingBytes = 0;
        this.arrived = [];
        this.refused = [];
        this.declined = 0;
        this.converter = null;
    }

    pictures() {
        this.converter ??= pictureConverter();
        return this.converter;
    }

    async bring(file) {
        const named = await storeNameOf(file.name).catch(() =>
            ({ refusal: `${file.name} cannot be brought in: the page's code for files did not load.` }));
        if (named.refusal) return this.refused.push(named.refusal);
        const made = await contentOf(file, this);
        if (!made) return ++this.declined;
        if (made.refusal) return this.refused.push(made.refusal);
        const chosen = await chooseStoreName(named.name, made.bytes, file.name, this.waiting);
        if (!chosen) return ++this.declined;
        this.arrived.push({ name: chosen.name, asked: named.name, source: file.name, scale: made.scale });
        if (chosen.same) return undefined;
        this.waiting.set(chosen.name, made.bytes);
        this.waitingBytes += made.bytes.length;
        if (this.waiting.size >= GROUP_FILES || this.waitingBytes >= GROUP_BYTES) return this.store();
        return undefined;
    }

    // Into the store first: files that do not fit are refused, and the
    // program hears of a file only once the store has it.
    async store() {
        if (this.waiting.size === 0) return;
        const files = [...this.waiting].map(([name, bytes]) => ({ name, bytes }));
        this.waiting.clear();
        this.waitingBytes = 0;
        if (await putAllInStore(files)) return;
        const lost = new Set(files.map(({ name }) => name));
        this.arrived = this.arrived.filter((arrived) => !lost.has(arrived.name));
        this.refused.push(...files.map(({ name }) => noRoomFor(name)));
    }
}

// The first few of texts, and how many more there are.
function someOf(texts, more) {
    const rest = texts.length - NAMED;
    return texts.slice(0, NAMED).join(" ") + (rest > 0 ? ` And ${rest} ${more}.` : "");
}

function summary(group, count) {
    const parts = [`${group.arrived.length} of ${count} files are in ${storeForUser()}.`];
    const noted = group.arrived.map(notes).filter(Boolean);
    if (noted.length) parts.push(someOf(noted, "more under another name or at another scale"));
    if (group.declined) parts.push(`${group.declined} not brought in, as chosen.`);
    if (group.refused.length) parts.push(`${group.refused.length} refused: ${someOf(group.refused, "more")}`);
    return parts.join(" ");
}

async function bringGroup(files) {
    await afterOpening(refreshStore);
    const group = new Group();
    for (const [index, file] of files.entries()) {
        if (files.length > 1) say(`Bringing in ${index + 1} of ${files.length} files: ${file.name}…`);
        await group.bring(file);
    }
    await group.store();
    const last = group.arrived.at(-1);
    const many = files.length > 1;
    if (many) say(summary(group, files.length));
    else if (group.refused.length) say(group.refused[0]);
    else if (last) say(arrivedMessage(last));
    else say(`${files[0].name} is not brought in.`);
    if (!last) return;
    lastArrived = { name: last.name, note: many ? summary(group, files.length) : notes(last) };
    withCStrings([`${STORE}/${last.name}`], (cPath) => program().fileArrived(cPath));
    keyArrived();
}

let queue = Promise.resolve();

// Brings the files in, after any brought in before; resolves when each is
// in the store or refused.
export function bringIn(files) {
    const run = queue.then(() => bringGroup(files));
    queue = run.catch(() => {});
    return run;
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
