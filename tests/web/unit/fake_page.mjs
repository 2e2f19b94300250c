// What the page's modules meet in a browser, made small enough for Node:
// a document of plain elements, the window's listeners and storage, and the
// program as the loader hands it over (its memory, its files as Emscripten's
// FS names them, its key call). Import this before any of the page's modules.

import "fake-indexeddb/auto";

class ClassList {
    constructor() {
        this.names = new Set();
    }
    add(name) {
        this.names.add(name);
    }
    remove(name) {
        this.names.delete(name);
    }
    toggle(name, on = !this.names.has(name)) {
        if (on) this.names.add(name);
        else this.names.delete(name);
        return on;
    }
    contains(name) {
        return this.names.has(name);
    }
}

class Listeners {
    constructor() {
        this.listeners = [];
    }
    addEventListener(type, listener, options = {}) {
        this.listeners.push({ type, listener, once: options === true ? false : options.once ?? false });
    }
    removeEventListener(type, listener) {
        this.listeners = this.listeners.filter((l) => l.type !== type || l.listener !== listener);
    }
    // Calls the listeners of the event's type; returns the event.
    dispatch(type, fields = {}) {
        const event = {
            type, defaultPrevented: false, isTrusted: true, button: 0, pointerId: 1, detail: 1, ...fields,
            preventDefault() {
                this.defaultPrevented = true;
            },
        };
        for (const entry of [...this.listeners]) {
            if (entry.type !== type) continue;
            if (entry.once) this.removeEventListener(type, entry.listener);
            entry.listener.call(this, event);
        }
        return event;
    }
}

// A 2D context that remembers what was drawn.
function fakeContext() {
    return {
        drawn: 0,
        createImageData: (width, height) => ({ width, height, data: new Uint8ClampedArray(width * height * 4) }),
        putImageData(data) {
            this.lastPut = data;
        },
        drawImage() {
            this.drawn += 1;
        },
    };
}

export class Element extends Listeners {
    constructor(tagName, id = "") {
        super();
        this.tagName = tagName.toUpperCase();
        this.id = id;
        this.children = [];
        this.parent = null;
        this.attributes = new Map();
        this.dataset = {};
        this.classList = new ClassList();
        this.style = {
            properties: {},
            setProperty(name, value) {
                this.properties[name] = value;
            },
        };
        this.hidden = false;
        this.text = "";
        this.disabled = false;
        this.value = "";
        this.width = 300;
        this.height = 150;
        this.context = null;
    }
    // As in a browser, text given to an element replaces what it held.
    get textContent() {
        return this.text;
    }
    set textContent(text) {
        this.children.forEach((child) => { child.parent = null; });
        this.children = [];
        this.text = String(text);
    }
    setAttribute(name, value) {
        this.attributes.set(name, String(value));
    }
    getAttribute(name) {
        return this.attributes.get(name) ?? null;
    }
    appendChild(child) {
        if (typeof child === "string") return child;
        child.parent = this;
        this.children.push(child);
        return child;
    }
    append(...children) {
        children.forEach((child) => this.appendChild(child));
    }
    after(sibling) {
        const parent = this.parent ?? document.body;
        sibling.parent = parent;
        parent.children.splice(parent.children.indexOf(this) + 1, 0, sibling);
    }
    remove() {
        if (this.parent) this.parent.children.splice(this.parent.children.indexOf(this), 1);
        this.parent = null;
    }
    // Every element below this one, depth first.
    descendants() {
        return this.children.flatMap((child) => [child, ...child.descendants()]);
    }
    // "tag" or "tag:not(.class)", all the page asks for.
    querySelectorAll(selector) {
        const [, tag, without] = /^(\w+)(?::not\(\.([\w-]+)\))?$/.exec(selector);
        return this.descendants().filter((e) => e.tagName === tag.toUpperCase() &&
                                                !(without && e.classList.contains(without)));
    }
    focus() {
        document.activeElement = this;
    }
    click() {
        this.dispatch("click", { detail: 0 });
    }
    getContext() {
        this.context ??= fakeContext();
        return this.context;
    }
    getBoundingClientRect() {
        return { width: 800, height: 600 };
    }
    setPointerCapture() {}
    requestFullscreen() {
        document.fullscreenElement = this;
        return Promise.resolve();
    }
}

const byId = new Map();
const body = new Element("body");

export const document = {
    body,
    documentElement: { clientWidth: 1280, clientHeight: 960 },
    activeElement: null,
    fullscreenElement: null,
    readyState: "complete",
    // The page's elements exist from the start, as in its HTML.
    getElementById(id) {
        if (!byId.has(id)) {
            const element = new Element(id === "screen" ? "canvas" : "div", id);
            body.appendChild(element);
            byId.set(id, element);
        }
        return byId.get(id);
    },
    createElement(tagName) {
        return new Element(tagName);
    },
    exitFullscreen() {
        this.fullscreenElement = null;
        return Promise.resolve();
    },
};

const windowListeners = new Listeners();
const stored = new Map();

// What matchMedia("(pointer: coarse)") answers: a touch screen or not.
export const media = { coarse: false };

Object.assign(globalThis, {
    document,
    window: globalThis,
    devicePixelRatio: 1,
    addEventListener: (...args) => windowListeners.addEventListener(...args),
    removeEventListener: (...args) => windowListeners.removeEventListener(...args),
    localStorage: {
        getItem: (key) => (stored.has(key) ? stored.get(key) : null),
        setItem: (key, value) => stored.set(key, String(value)),
        removeItem: (key) => stored.delete(key),
    },
    matchMedia: (query) => ({
        matches: query === "(pointer: coarse)" && media.coarse,
        addEventListener() {},
    }),
});
// The waits' channel for a turn keeps the test process alive only while a
// message is on its way, and the store's channel to the other pages not at
// all (Node would wait on an open port for good).
const NodeMessageChannel = globalThis.MessageChannel;
globalThis.MessageChannel = class {
    constructor() {
        const channel = new NodeMessageChannel();
        let underway = 0;
        for (const [port, other] of [[channel.port1, channel.port2], [channel.port2, channel.port1]]) {
            const post = port.postMessage.bind(port);
            port.postMessage = (message) => {
                underway += 1;
                other.ref();
                post(message);
            };
            Object.defineProperty(port, "onmessage", {
                set(listener) {
                    port.addEventListener("message", (event) => {
                        if (--underway === 0) port.unref();
                        listener(event);
                    });
                    port.start();
                    port.unref();
                },
            });
        }
        return channel;
    }
};
const NodeBroadcastChannel = globalThis.BroadcastChannel;
globalThis.BroadcastChannel = class extends NodeBroadcastChannel {
    constructor(name) {
        super(name);
        this.unref();
    }
};
Object.defineProperty(globalThis, "navigator", { value: {}, configurable: true, writable: true });

// An event on the window, as the browser gives one.
export function windowEvent(type, fields) {
    return windowListeners.dispatch(type, fields);
}

// ---- The program

class ErrnoError extends Error {}

const DIRECTORY = 0o040000;
const FILE = 0o100000;

// Emscripten's FS as far as the page uses it, over a map of paths.
export class Files {
    constructor() {
        // As Emscripten's FS starts.
        this.entries = new Map(["/", "/home", "/tmp"].map((path) => [path, { mode: DIRECTORY, mtime: 0 }]));
        this.current = "/";
    }
    full(path) {
        const parts = [];
        for (const part of (path.startsWith("/") ? path : this.current + "/" + path).split("/")) {
            if (part === "" || part === ".") continue;
            if (part === "..") parts.pop();
            else parts.push(part);
        }
        return "/" + parts.join("/");
    }
    entry(path) {
        const found = this.entries.get(this.full(path));
        if (!found) throw new ErrnoError(`no ${path}`);
        return found;
    }
    cwd() {
        return this.current;
    }
    chdir(path) {
        if (this.entry(path).mode !== DIRECTORY) throw new ErrnoError(`${path} is no directory`);
        this.current = this.full(path);
    }
    mkdir(path) {
        this.entries.set(this.full(path), { mode: DIRECTORY, mtime: Date.now() });
    }
    stat(path) {
        const { mode, mtime } = this.entry(path);
        return { mode, mtime: new Date(mtime) };
    }
    isFile(mode) {
        return mode === FILE;
    }
    readFile(path) {
        const found = this.entry(path);
        if (found.mode !== FILE) throw new ErrnoError(`${path} is a directory`);
        return found.bytes.slice();
    }
    writeFile(path, data, mtime = Date.now()) {
        const bytes = typeof data === "string" ? new TextEncoder().encode(data) : Uint8Array.from(data);
        this.entries.set(this.full(path), { mode: FILE, mtime, bytes });
    }
    utime(path, atime, mtime) {
        this.entry(path).mtime = mtime;
    }
    rename(from, to) {
        const found = this.entry(from);
        this.entries.delete(this.full(from));
        this.entries.set(this.full(to), found);
    }
    unlink(path) {
        this.entry(path);
        this.entries.delete(this.full(path));
    }
    readdir(path) {
        const dir = this.full(path);
        const prefix = dir === "/" ? "/" : dir + "/";
        const names = [...this.entries.keys()]
            .filter((p) => p.startsWith(prefix) && p !== dir && !p.slice(prefix.length).includes("/"))
            .map((p) => p.slice(prefix.length));
        return [".", "..", ...names];
    }
    // A file's text, or null when there is none.
    text(path) {
        const found = this.entries.get(this.full(path));
        return found && found.mode === FILE ? new TextDecoder().decode(found.bytes) : null;
    }
}

// The console's constants, deliberately unlike any the page could assume.
export const constants = {
    screenWidth: 640, screenHeight: 350, ticksPerSecond: 18.2, toneVolume: 0.12, toneRampSeconds: 0.004,
    keepFromBrowser: 0x10, togglesFullscreen: 0x20,
    shift: 0x100, ctrl: 0x200, alt: 0x400, meta: 0x800, altGraph: 0x1000, repeat: 0x2000, aspectWidth: 4,
    aspectHeight: 3,
    storeDirectory: "/home/web", storeForUser: "C:\\home\\web", temporaryPrefix: ".~save-", temporarySuffix: ".tmp",
};

// The runtime the loader gives the page: memory with a bump allocator, the
// files, and keyDown, which records each key and answers keyFlags(key).
export function fakeRuntime() {
    const memory = new Uint8Array(1 << 20);
    let next = 8;
    const runtime = {
        keys: [],
        keyFlags: () => 0,
        freed: 0,
        fs: new Files(),
        heap: () => memory,
        malloc(size) {
            const address = next;
            next += (size + 7) & ~7;
            return address;
        },
        free() {
            runtime.freed += 1;
        },
        readText: (address) => new TextDecoder().decode(memory.subarray(address, memory.indexOf(0, address))),
        writeText(text, address, size) {
            const written = new TextEncoder().encodeInto(text, memory.subarray(address, address + size - 1));
            memory[address + written.written] = 0;
        },
        textSize: (text) => new TextEncoder().encode(text).length,
        files: () => runtime.fs,
        constants: () => JSON.stringify(constants),
        keyDown(cCode, cKey, modifiers) {
            const pressed = { code: runtime.readText(cCode), key: runtime.readText(cKey), modifiers };
            runtime.keys.push(pressed);
            return runtime.keyFlags(pressed);
        },
    };
    return runtime;
}

// Resolves once check() gives something true, looking again every few
// milliseconds; a test's own timeout ends a wait that never ends.
export async function until(check) {
    for (;;) {
        const value = await check();
        if (value) return value;
        await new Promise((resolve) => setTimeout(resolve, 2));
    }
}

// After every task queued so far, timers of no delay among them.
export function nextTurn() {
    return new Promise((resolve) => setTimeout(resolve, 0));
}

// Node's mocked timers for these APIs: Node 20 takes { apis }, the Node 18
// that Debian 12 packages an array.
export function mockTimers(mock, apis) {
    try {
        mock.timers.enable({ apis });
    } catch (error) {
        if (!(error instanceof TypeError)) throw error;
        mock.timers.enable(apis);
    }
}
