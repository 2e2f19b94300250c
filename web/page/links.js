// Sprites passed on in links. On spredit's page Share makes a link to the
// sprite last saved or loaded (the current file), Fly one that flies it in
// shipdemo: the page's address with the sprite's code after "#" (the
// program's encoder, web/sprite_links.h), put on the clipboard and into a
// field, selected, and offered to the system's share sheet where there is
// one. A page opened with a link takes the sprite from it: spredit puts it
// into drive C: under its name, never over another file unasked, and its
// painting mode loads it once the title is passed; shipdemo flies it from a
// working directory of its own (C:\home\link), so the visitor's SHIP.SPT
// stays as it was. A link the program's decoder refuses is said to
// be broken, and the page runs as without it. Either way the code then
// leaves the address bar, so a reload does not take it again.

import { program, withCStrings } from "../../backends/web/page/program.js";
import { programName, say } from "../../backends/web/page/status.js";
import { STORE, afterOpening, nameOf, putInStore, readFromStore, spriteNames, storeForUser, watchStore }
    from "../../backends/web/page/store.js";
import { keyArrived } from "../../backends/web/page/wait.js";
import { transfers } from "./pictures.js";
import { chooseStoreName, noRoomFor } from "./replace_question.js";

// Where shipdemo flies the sprite of a Fly link.
const FLIGHT = "/home/link";

const shareButton = document.getElementById("share");
const flyButton = document.getElementById("fly");
const why = document.getElementById("share-why");
const field = document.getElementById("share-link");

// The store's name of the sprite last saved or loaded, or null.
let current = null;

function bare(name) {
    return name.replace(/\.SPT$/i, "");
}

function showButtons() {
    const there = current !== null && spriteNames().includes(current);
    shareButton.disabled = !there;
    flyButton.disabled = !there;
    why.textContent = there ? "" : "Save or load a sprite first.";
}

// The program saved, loaded or took the file at path: a sprite of drive C:
// becomes the one Share and Fly pass on.
export function spriteUsed(path) {
    if (programName !== "spredit") return;
    const name = nameOf(path);
    // Only a file of the store's own directory, where the lists and links find it.
    if (name === null || name.includes("\\") || !/\.spt$/i.test(name)) return;
    current = name;
    showButtons();
    // The link's code is ready by the time Share or Fly is clicked.
    transfers().catch(() => {});
}

const NO_CODEC = "the page's code for links did not load.";

// The link to the current sprite on the page named pageFile, or null when
// the program refuses the file (said on the page).
async function linkOn(pageFile) {
    let bytes;
    try {
        bytes = readFromStore(current);
    } catch {
        say(`${current} is no longer in ${storeForUser()}.`);
        return null;
    }
    let made;
    try {
        made = (await transfers()).linkOfFile(current, bytes);
    } catch {
        made = { refusal: `No link is made: ${NO_CODEC}` };
    }
    if (made.refusal) {
        say(made.refusal);
        return null;
    }
    const link = new URL(pageFile, location.href);
    link.hash = made.code;
    return link.href;
}

async function pass(pageFile, what) {
    const link = await linkOn(pageFile);
    if (!link) return;
    field.value = link;
    field.hidden = false;
    field.focus();
    field.setSelectionRange(0, link.length);
    say(`The link ${what} is in the field, selected.`);
    // The clipboard before the share sheet, which takes the click's permission.
    navigator.clipboard?.writeText(link).then(() => say(`The link ${what} is on the clipboard and in the field.`),
        () => say(`The link ${what} is in the field, selected: the browser keeps the clipboard from the page.`));
    if (navigator.share) navigator.share({ title: bare(current), url: link }).catch(() => {});
}

function startButtons() {
    [shareButton, flyButton, why].forEach((element) => { element.hidden = false; });
    showButtons();
    watchStore(showButtons);
    shareButton.addEventListener("click", () =>
        pass("spredit.html", `to ${bare(current)}, which opens it in spredit,`));
    flyButton.addEventListener("click", () =>
        pass("shipdemo.html", `that flies ${bare(current)} in shipdemo`));
}

// ---- Opening a link

function forgetLink() {
    history.replaceState(history.state, "", location.pathname + location.search);
}

// Into drive C: once its files are in, asking first when the name holds
// another file.
async function storeSprite({ name, bytes }) {
    await afterOpening(() => {});
    const chosen = await chooseStoreName(name, bytes, `the link's ${name}`);
    if (!chosen) {
        say(`The link's ${name} is not stored.`);
        return;
    }
    if (!chosen.same && !(await putInStore(chosen.name, bytes))) {
        say(noRoomFor(chosen.name));
        return;
    }
    const renamed = chosen.name === name ? "" : `${name} holds another file, so the link's is ${chosen.name}. `;
    say(`${renamed}${chosen.name} from the link is in ${storeForUser()}: spredit shows it in painting mode.`);
    withCStrings([`${STORE}/${chosen.name}`], (cPath) => program().linkArrived(cPath));
    keyArrived();
}

// The page writes the file itself, so the store never keeps it; once more
// after the store's files are in (before the program's first file
// operation), in case the store holds a file under that path too.
function fly({ name, bytes }) {
    const FS = program().files();
    try {
        FS.mkdir(FLIGHT);
    } catch {
        // there from a link before
    }
    const place = () => FS.writeFile(`${FLIGHT}/SHIP.SPT`, bytes);
    place();
    afterOpening(place);
    FS.chdir(FLIGHT);
    say(`shipdemo flies ${bare(name)} from the link; SHIP.SPT in ${storeForUser()} stays as it was.`);
}

function takeLink(code, codec) {
    const linked = codec.fileOfLink(code);
    if (linked.broken) {
        say(`This link is broken: ${linked.broken} ${programName} runs as without it.`);
        return;
    }
    if (programName === "shipdemo") fly(linked);
    else storeSprite(linked);
}

// A page opened with a link reads it before the program touches a file
// (shipdemo flies it from its first): the program's start waits for the
// link's code (page.js), which is loaded only then.
let codec = null;
export const linkCodeReady = location.hash.length > 1
    ? transfers().then((loaded) => { codec = loaded; }, () => {}) : null;

// The link the page was opened with, if any, once the store is being
// opened and before the program touches a file; later, one pasted into
// spredit's address bar.
export function openLink() {
    const code = location.hash.slice(1);
    if (!code) return;
    forgetLink();
    const unread = () => say(`This link cannot be read: ${NO_CODEC} ${programName} runs as without it.`);
    if (codec) takeLink(code, codec);
    else if (programName === "shipdemo") unread();    // too late to fly it from its first file
    else transfers().then((loaded) => takeLink(code, loaded), unread);
}

export function startLinks() {
    if (programName === "spredit") startButtons();
    // A link pasted into the address bar of the open page: shipdemo starts
    // again with it; spredit takes it as it runs (F8 undoes the load).
    window.addEventListener("hashchange", () => {
        if (!location.hash) return;
        if (programName === "shipdemo") location.reload();
        else openLink();
    });
}
