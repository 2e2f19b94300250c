// The page's keys, on-screen keys, waits and tones in Node: what reaches the
// program for each key event and each on-screen key, what the browser is
// kept from, when a wait ends, and the tones' waves and their context.
import assert from "node:assert/strict";
import { afterEach, before, mock, test } from "node:test";
import { constants, document, fakeRuntime, media, mockTimers, windowEvent } from "./fake_page.mjs";

// A test that waits for what never comes fails.
const options = { timeout: 20000 };

const runtime = fakeRuntime();
const screen = document.getElementById("screen");
let page;
let soundStarts = 0;

before(async () => {
    media.coarse = false;
    const program = await import("../../../backends/web/page/program.js");
    const given = await import("../../../backends/web/page/constants.js");
    program.connect(runtime);
    given.takeConstants(runtime.constants());
    page = {
        ...(await import("../../../backends/web/page/keys.js")),
        ...(await import("../../../backends/web/page/onscreen_keys.js")),
        ...(await import("../../../backends/web/page/status.js")),
        ...(await import("../../../backends/web/page/wait.js")),
        ...(await import("../../../backends/web/page/audio.js")),
    };
    page.startKeys({ beforeKey: () => { soundStarts += 1; } });
    page.startOnscreenKeys();
});

afterEach(() => {
    runtime.keyFlags = () => 0;
    mock.timers.reset();
});

// A keydown on the canvas as the browser gives it.
function keydown(fields) {
    const { altGraph = false, ...rest } = fields;
    return screen.dispatch("keydown", {
        shiftKey: false, ctrlKey: false, altKey: false, metaKey: false, repeat: false, isComposing: false,
        getModifierState: (name) => name === "AltGraph" && altGraph, ...rest,
    });
}

const lastKey = () => runtime.keys.at(-1);
const flush = () => new Promise((resolve) => setImmediate(resolve));

test("each key reaches the program with its code, its name, the modifiers held and whether it repeats", () => {
    const { shift, ctrl, alt, meta, altGraph, repeat } = constants;
    const cases = [
        [{ code: "KeyA", key: "a" }, 0],
        [{ code: "F3", key: "F3", shiftKey: true }, shift],
        [{ code: "Home", key: "Home", ctrlKey: true }, ctrl],
        [{ code: "KeyX", key: "x", altKey: true }, alt],
        [{ code: "KeyQ", key: "q", metaKey: true }, meta],
        [{ code: "KeyQ", key: "@", altGraph: true }, altGraph],
        [{ code: "F2", key: "F2", shiftKey: true, ctrlKey: true, altKey: true }, shift | ctrl | alt],
        [{ code: "Numpad6", key: "ArrowRight" }, 0],
        [{ code: "ArrowRight", key: "ArrowRight", repeat: true }, repeat],
        [{ code: "KeyA", key: "A", shiftKey: true, repeat: true }, shift | repeat],
        [{ code: "", key: "ß" }, 0],
    ];
    for (const [fields, modifiers] of cases) {
        const freed = runtime.freed;
        const starts = soundStarts;
        keydown(fields);
        assert.deepEqual(lastKey(), { code: fields.code, key: fields.key, modifiers }, JSON.stringify(fields));
        assert.equal(runtime.freed - freed, 2, "the two strings given back");
        assert.equal(soundStarts - starts, 1);
    }
    const count = runtime.keys.length;
    keydown({ code: "KeyA", key: "a", isComposing: true });
    assert.equal(runtime.keys.length, count, "a key of a composition reached the program");
});

test("the browser is kept from just the keys the program keeps, and fullscreen toggles once a press", () => {
    runtime.keyFlags = ({ code }) => ({ F1: constants.keepFromBrowser, Enter: constants.togglesFullscreen })[code] ?? 0;
    assert.equal(keydown({ code: "F1", key: "F1" }).defaultPrevented, true);
    assert.equal(keydown({ code: "KeyA", key: "a" }).defaultPrevented, false);
    assert.equal(document.fullscreenElement, null);
    keydown({ code: "Enter", key: "Enter", altKey: true });
    assert.equal(document.fullscreenElement, document.getElementById("stage"));
    keydown({ code: "Enter", key: "Enter", altKey: true, repeat: true });
    assert.equal(document.fullscreenElement, document.getElementById("stage"), "a held key's repeat toggled it");
    keydown({ code: "Enter", key: "Enter", altKey: true });
    assert.equal(document.fullscreenElement, null);
    assert.equal(document.activeElement, screen, "the canvas keeps the keys");
});

test("a key ends a wait for a key, and no other wait", options, async () => {
    mockTimers(mock, ["setTimeout"]);
    let timed = false;
    const plain = page.wait(60000, false).then(() => { timed = true; });
    let forKey = false;
    const keyed = page.wait(60000, true).then(() => { forKey = true; });
    keydown({ code: "Space", key: " " });
    await keyed;
    await flush();
    assert.equal(forKey, true);
    assert.equal(timed, false, "a key ended a wait that was not for one");
    mock.timers.tick(59999);
    await flush();
    assert.equal(timed, false, "the wait ended early");
    mock.timers.tick(1);
    await plain;
    // A wait of no time is a turn for the browser.
    await page.wait(0, false);
});

// The on-screen key with this name.
function onscreenKey(label) {
    const button = document.body.descendants().find((e) => e.getAttribute("aria-label") === label);
    assert.ok(button, `no on-screen key ${label}`);
    return button;
}

function tap(label) {
    const button = onscreenKey(label);
    button.dispatch("pointerdown");
    button.dispatch("pointerup");
}

test("each on-screen key gives the program what the key of a PC keyboard gives", () => {
    const { shift, alt } = constants;
    const cases = [
        ["F1", "F1", "F1", 0], ["F12", "F12", "F12", 0], ["Esc", "Escape", "Escape", 0],
        ["Insert", "Insert", "Insert", 0], ["Delete", "Delete", "Delete", 0],
        ["Backspace", "Backspace", "Backspace", 0], ["Home", "Home", "Home", 0], ["End", "End", "End", 0],
        ["Left", "ArrowLeft", "ArrowLeft", 0], ["Right", "ArrowRight", "ArrowRight", 0],
        ["Space", "Space", " ", 0], ["Enter", "Enter", "Enter", 0],
        ["Keypad 1", "Numpad1", "1", 0], ["Keypad 9", "Numpad9", "9", 0], ["0", "Digit0", "0", 0],
        ["9", "Digit9", "9", 0], ["\\", "Backslash", "\\", 0], [".", "Period", ".", 0],
        [":", "Semicolon", ":", shift], ["-", "Minus", "-", 0], ["_", "Minus", "_", shift],
        ["Alt+X", "KeyX", "x", alt],
    ];
    for (let c = 65; c <= 90; ++c) {
        const letter = String.fromCharCode(c);
        cases.push([letter, `Key${letter}`, letter, shift]);
    }
    for (const [label, code, key, modifiers] of cases) {
        const count = runtime.keys.length;
        tap(label);
        assert.equal(runtime.keys.length, count + 1, label);
        assert.deepEqual(lastKey(), { code, key, modifiers }, label);
    }
    // Only the first button of the pointer presses; a click by the keyboard is one press.
    const count = runtime.keys.length;
    onscreenKey("F3").dispatch("pointerdown", { button: 2 });
    onscreenKey("F3").dispatch("click", { detail: 1 });
    assert.equal(runtime.keys.length, count);
    onscreenKey("F3").dispatch("click", { detail: 0 });
    assert.equal(runtime.keys.length, count + 1);
});

test("an on-screen key held down repeats after a pause, as a keyboard's, until let go", () => {
    mockTimers(mock, ["setTimeout", "setInterval"]);
    const button = onscreenKey("Keypad 6");
    const count = runtime.keys.length;
    const pressed = () => runtime.keys.length - count;
    // The mocked clock runs a timer set while it ticks only at a later tick,
    // and Node 18's runs an interval at most once a tick: time passes here in
    // steps of one repeat.
    const pass = (...steps) => steps.forEach((ms) => mock.timers.tick(ms));
    button.dispatch("pointerdown");
    assert.equal(pressed(), 1);
    pass(250, 249);
    assert.equal(pressed(), 1, "repeated before the pause");
    pass(1, 33, 33, 33);
    assert.equal(pressed(), 4);
    button.dispatch("pointerup");
    pass(1000, 1000);
    assert.equal(pressed(), 4, "repeated after it was let go");
    // Taken away from the key (a scroll, another finger) is let go as well.
    for (const end of ["pointercancel", "lostpointercapture"]) {
        button.dispatch("pointerdown");
        button.dispatch(end);
        pass(1000, 1000);
    }
    assert.equal(pressed(), 6);
});

test("the pad shows on a touch before any key, the button shows or hides it and remembers, Letters opens the letters", () => {
    const pad = document.getElementById("work").parent.children.find((e) => e.id === "keys");
    const toggle = document.getElementById("keys-toggle");
    assert.equal(pad.hidden, true, "shown without a touch screen");
    windowEvent("pointerdown", { pointerType: "mouse" });
    assert.equal(pad.hidden, true, "shown on a mouse click");
    windowEvent("pointerdown", { pointerType: "touch" });
    assert.equal(pad.hidden, false);
    assert.equal(document.body.classList.contains("with-keys"), true);
    toggle.dispatch("click");
    assert.equal(pad.hidden, true);
    assert.equal(localStorage.getItem("onscreen-keys"), "hidden");
    assert.equal(toggle.getAttribute("aria-pressed"), "false");
    toggle.dispatch("click");
    assert.equal(pad.hidden, false);
    assert.equal(localStorage.getItem("onscreen-keys"), "shown");
    assert.equal(toggle.getAttribute("aria-pressed"), "true");

    const letters = pad.descendants().find((e) => e.id === "letters");
    const lettersButton = pad.descendants().find((e) => e.getAttribute("aria-controls") === "letters");
    assert.equal(letters.hidden, true);
    lettersButton.dispatch("click");
    assert.equal(letters.hidden, false);
    lettersButton.dispatch("click");
    assert.equal(letters.hidden, true);
});

// ---- Tones

// An audio context that records the nodes made and what is done with them.
class FakeAudioContext {
    constructor() {
        this.state = "running";
        this.currentTime = 5;
        this.destination = { name: "speaker" };
        this.oscillators = [];
        this.suspends = 0;
        this.resumes = [];
    }
    createOscillator() {
        const oscillator = {
            type: "sine", frequency: { value: 440 }, connected: null,
            connect(node) {
                this.connected = node;
            },
            start(when) {
                this.started = when;
            },
            stop(when) {
                this.stopped = when;
            },
        };
        this.oscillators.push(oscillator);
        return oscillator;
    }
    createGain() {
        const steps = [];
        return {
            steps, connected: null,
            gain: {
                setValueAtTime: (value, when) => steps.push(["set", value, when]),
                linearRampToValueAtTime: (value, when) => steps.push(["ramp", value, when]),
            },
            connect(node) {
                this.connected = node;
            },
        };
    }
    suspend() {
        this.suspends += 1;
        this.state = "suspended";
        return Promise.resolve();
    }
    resume() {
        return new Promise((resolve) => this.resumes.push(() => {
            this.state = "running";
            resolve();
        }));
    }
}

test("a tone is a square wave at the window's loudness, ramped in and out", () => {
    const { toneVolume: v, toneRampSeconds: r } = constants;
    for (const seconds of [0.5, r]) {
        const context = new FakeAudioContext();
        page.scheduleTone(context, 2, 1200, seconds);
        const [oscillator] = context.oscillators;
        const ramp = Math.min(r, seconds / 2);
        assert.equal(oscillator.type, "square");
        assert.equal(oscillator.frequency.value, 1200);
        const gain = oscillator.connected;
        assert.equal(gain.connected, context.destination);
        assert.deepEqual(gain.steps, [["set", 0, 2], ["ramp", v, 2 + ramp], ["set", v, 2 + seconds - ramp],
                                      ["ramp", 0, 2 + seconds]], `${seconds} s`);
        assert.equal(oscillator.started, 2);
        assert.equal(oscillator.stopped, 2 + seconds);
    }
});

test("tones are counted in ticks, sound once a key started the audio, and the context rests after", options, async () => {
    mockTimers(mock, ["setTimeout"]);
    page.webConsole.tones.length = 0;
    page.startTone(800, 0.25);
    assert.deepEqual(page.webConsole.tones, [{ frequency: 800, durationTicks: 0.25 * constants.ticksPerSecond }]);

    let context = null;
    globalThis.AudioContext = class extends FakeAudioContext {
        constructor() {
            super();
            context = this;
        }
    };
    // The first key starts the audio, suspended until a tone.
    keydown({ code: "KeyA", key: "a" });
    page.startAudio();
    assert.ok(context, "no audio context after a key");
    assert.equal(context.state, "suspended");
    const started = context.suspends;

    // A tone that a newer one overtakes before the sound resumes is not played.
    page.startTone(300, 0.5);
    page.startTone(1200, 0.1);
    context.resumes.forEach((resume) => resume());
    await flush();
    assert.deepEqual(context.oscillators.map((o) => [o.frequency.value, o.started]), [[1200, 5]]);
    mock.timers.tick(199);
    assert.equal(context.suspends, started, "suspended while the tone plays");
    mock.timers.tick(1);
    assert.equal(context.suspends, started + 1);
    assert.equal(context.state, "suspended");
    // The longer first tone's own time passing does not suspend the context again.
    mock.timers.tick(1000);
    assert.equal(context.suspends, started + 1);
});

test("once the program has ended a key only lets the sound start", () => {
    page.programEnded(0);
    const count = runtime.keys.length;
    const starts = soundStarts;
    const event = keydown({ code: "KeyA", key: "a" });
    tap("F3");
    assert.equal(runtime.keys.length, count);
    assert.equal(soundStarts, starts + 2);
    assert.equal(event.defaultPrevented, false);
});
