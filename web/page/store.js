// Drive C:'s working directory, /home/web, kept in IndexedDB: read when the
// program starts, written after every change the program makes.

import { program } from "./program.js";
import { programStarted, say, webConsole } from "./status.js";

export const STORE = "/home/web";

let storeKept = true;
let storeWriting = false;
// Every change is in IndexedDB once its promise resolves; changes that come
// while a write runs go into the next one.
let storeWaiters = [];
const listeners = [];

// listener() is called whenever the store's files may have changed.
export function watchStore(listener) {
    listeners.push(listener);
}

function changed() {
    listeners.forEach((listener) => listener());
}

export function openStore() {
    const FS = program().files();
    FS.mkdir(STORE);
    FS.mount(program().indexedFiles(), {}, STORE);
    FS.chdir(STORE);
    return new Promise((resolve) => {
        FS.syncfs(true, (error) => {
            if (error) {
                storeKept = false;
                say("This browser keeps no files for the page: sprites last until it is closed.");
            }
            changed();
            programStarted();
            resolve();
        });
    });
}

export function storeChanged() {
    changed();
    if (!storeKept) return Promise.resolve();
    webConsole.storeBusy = true;
    return new Promise((resolve) => {
        storeWaiters.push(resolve);
        if (!storeWriting) writeStore();
    });
}

function writeStore() {
    storeWriting = true;
    const waiting = storeWaiters;
    storeWaiters = [];
    program().files().syncfs(false, (error) => {
        storeWriting = false;
        webConsole.storeWrites += 1;
        if (error) say("The browser did not keep the last change of the files.");
        waiting.forEach((resolve) => resolve());
        if (storeWaiters.length) {
            writeStore();
        } else {
            webConsole.storeBusy = false;
        }
    });
}

// A file brought into the store by the page itself, written whole under a
// temporary name first.
export function putInStore(name, bytes) {
    const FS = program().files();
    const path = STORE + "/" + name;
    const temporary = path + ".part";
    FS.writeFile(temporary, bytes);
    FS.rename(temporary, path);
}

export function readFromStore(name) {
    return program().files().readFile(STORE + "/" + name);
}

// The sprites in the store, the newest first.
export function spriteNames() {
    const FS = program().files();
    const names = [];
    FS.readdir(STORE).forEach((name) => {
        if (!/\.spt$/i.test(name)) return;
        const status = FS.stat(STORE + "/" + name);
        if (FS.isFile(status.mode)) names.push({ name, time: status.mtime.getTime() });
    });
    names.sort((a, b) => b.time - a.time || (a.name < b.name ? -1 : 1));
    return names.map((entry) => entry.name);
}

// The store as the programs show it: C:\home\web.
export function storeForUser() {
    return "C:" + STORE.replace(/\//g, "\\");
}
