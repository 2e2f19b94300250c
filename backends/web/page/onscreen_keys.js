// The page's own keys, for a device without a keyboard: a pad of buttons
// beside or below the picture, each named as the key is printed on a PC
// keyboard, and only the keys the program uses. A tap gives the program
// what the physical key gives, through the same path as keydown; a key held
// down repeats as a held key does. They show by themselves where the
// pointer is coarse or a touch comes before any key press, and the "Keys"
// button shows or hides them anywhere.

import { focusScreen } from "./canvas.js";
import { constants } from "./constants.js";
import { pressKey } from "./keys.js";
import { programName, webConsole } from "./status.js";

// As a keyboard's own repeat: a pause, then a steady rate.
const REPEAT_DELAY_MS = 500;
const REPEAT_INTERVAL_MS = 33;
const SMALLEST_KEY_PX = 44;
const LARGEST_KEY_PX = 64;
const PAD_EDGES_PX = 4;
const CHOICE = "onscreen-keys";

// Each key: its printed name, the grid area it takes, and what the browser
// reports for the physical key (KeyboardEvent code and key).
const key = (label, area, code, name = code, modifiers = 0) => ({ label, area, code, key: name, modifiers });

// The keypad with NumLock on, as the programs expect it.
function keypad() {
    const keys = [];
    for (let n = 1; n <= 9; ++n) keys.push(key(`Keypad ${n}`, `kp${n}`, `Numpad${n}`, `${n}`));
    return keys;
}

function editorKeys() {
    const keys = [];
    for (let n = 1; n <= 12; ++n) keys.push(key(`F${n}`, `f${n}`, `F${n}`));
    keys.push(key("Esc", "esc", "Escape"), key("Insert", "ins", "Insert"), key("Delete", "del", "Delete"),
              key("Backspace", "bs", "Backspace"), key("Home", "home", "Home"), key("End", "end", "End"),
              key("Left", "left", "ArrowLeft"), key("Right", "right", "ArrowRight"),
              key("Space", "space", "Space", " "), key("Enter", "enter", "Enter"), ...keypad());
    for (let n = 0; n <= 9; ++n) keys.push(key(`${n}`, `d${n}`, `Digit${n}`, `${n}`));
    return keys;
}

// The demo's keys: z and d as a PC keyboard types them, without Shift.
function demoKeys() {
    return [key("Space", "space", "Space", " "), key("Esc", "esc", "Escape"), key("Z", "z", "KeyZ", "z"),
            key("D", "d", "KeyD", "d"), ...keypad()];
}

// Capitals and the characters of a name or a path.
function letterKeys() {
    const { shift } = constants;
    const keys = [];
    for (let c = 65; c <= 90; ++c) {
        const letter = String.fromCharCode(c);
        keys.push(key(letter, "", `Key${letter}`, letter, shift));
    }
    keys.push(key("\\", "", "Backslash", "\\"), key(".", "", "Period", "."), key(":", "", "Semicolon", ":", shift),
              key("-", "", "Minus", "-"), key("_", "", "Minus", "_", shift));
    return keys;
}

// Each program's pad, as grid areas below the picture and beside it (the
// area "letters" is the button that shows the letters' pad).
const pads = {
    spredit: {
        keys: editorKeys,
        letters: true,
        below: ["f1 f2 f3 f4 f5 f6 f7 f8",
                "f9 f10 f11 f12 esc ins del bs",
                "kp7 kp8 kp9 d1 d2 d3 d4 d5",
                "kp4 kp5 kp6 d6 d7 d8 d9 d0",
                "kp1 kp2 kp3 home end left right letters",
                "space space space space space enter enter enter"],
        beside: ["f1 f2 f3 f4 f5 f6",
                 "f7 f8 f9 f10 f11 f12",
                 "esc ins del bs home end",
                 "kp7 kp8 kp9 d1 d2 d3",
                 "kp4 kp5 kp6 d4 d5 d6",
                 "kp1 kp2 kp3 d7 d8 d9",
                 "left right d0 letters space enter"],
    },
    // The keypad under the right thumb, zoom and turn under the left, Esc apart.
    shipdemo: {
        keys: demoKeys,
        letters: false,
        below: ["z d . kp7 kp8 kp9",
                ". . . kp4 kp5 kp6",
                "esc . . kp1 kp2 kp3",
                "space space space space space space"],
        beside: ["esc . .",
                 "z . d",
                 "kp7 kp8 kp9",
                 "kp4 kp5 kp6",
                 "kp1 kp2 kp3",
                 "space space space"],
    },
};

// The letters' pad: eight columns below the main pad, seven rows beside it.
// Alt+X, which ends the editor, stands apart where no finger aiming at a
// letter lands, no letter beside or above it: below, in a row of its own a
// quarter of a key under the letters at the right end; beside, at the foot
// of their last column, the cells to its left empty.
const LETTER_COLUMNS_BELOW = 8;
const LETTER_ROWS_BESIDE = 7;
const END_GAP_KEYS = 0.25;

const body = document.body;
const pad = pads[programName];
let keyboardSeen = false;

function send(pressed, repeat) {
    webConsole.onscreenPresses = (webConsole.onscreenPresses || 0) + 1;
    pressKey({ code: pressed.code, key: pressed.key, modifiers: pressed.modifiers, repeat });
}

// Held down: the first press at once, repeats after the pause until let go.
function holdable(button, pressed) {
    let delay = null;
    let interval = null;
    const letGo = () => {
        if (delay !== null) clearTimeout(delay);
        if (interval !== null) clearInterval(interval);
        delay = interval = null;
        button.classList.remove("held");
    };
    button.addEventListener("pointerdown", (event) => {
        if (event.button !== 0) return;
        event.preventDefault();   // no focus taken from the picture, no mouse events after a touch
        letGo();
        button.setPointerCapture?.(event.pointerId);
        button.classList.add("held");
        send(pressed, false);
        delay = setTimeout(() => {
            interval = setInterval(() => send(pressed, true), REPEAT_INTERVAL_MS);
        }, REPEAT_DELAY_MS);
    });
    for (const end of ["pointerup", "pointercancel", "lostpointercapture"]) button.addEventListener(end, letGo);
    // A click from the keyboard or a screen reader (no pointer) is one press.
    button.addEventListener("click", (event) => {
        if (event.detail === 0) send(pressed, false);
    });
}

function keyButton(pressed) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = pressed.label.replace("Backspace", "Back\u00ADspace");
    button.setAttribute("aria-label", pressed.label);
    if (pressed.area) button.style.gridArea = pressed.area;
    holdable(button, pressed);
    return button;
}

function makePanel(id, label, keys) {
    const panel = document.createElement("div");
    panel.id = id;
    panel.className = "keypad";
    panel.setAttribute("role", "group");
    panel.setAttribute("aria-label", label);
    panel.append(...keys.map(keyButton));
    return panel;
}

function toggleButton(button, shown) {
    button.setAttribute("aria-pressed", shown ? "true" : "false");
}

const areas = (rows) => rows.map((row) => `"${row}"`).join(" ");
const columnsOf = (rows) => rows[0].split(" ").length;

function layMain(main, beside) {
    const rows = beside ? pad.beside : pad.below;
    main.style.gridTemplateAreas = areas(rows);
    main.style.gridTemplateColumns = `repeat(${columnsOf(rows)}, var(--key))`;
}

// The letters' keys, Alt+X left out.
const letterCount = (letters) => letters.querySelectorAll("button:not(.ends)").length;
const letterRowsBelow = (letters) => Math.ceil(letterCount(letters) / LETTER_COLUMNS_BELOW);

function layLetters(letters, endButton, gap, beside) {
    const count = letterCount(letters);
    gap.hidden = !beside;
    if (beside) {
        letters.style.gridAutoFlow = "column";
        letters.style.gridTemplateColumns = "";
        letters.style.gridTemplateRows = `repeat(${LETTER_ROWS_BESIDE}, var(--key))`;
        // The gap takes the two cells to the left of Alt+X and above that.
        const columns = Math.ceil((count + 3) / LETTER_ROWS_BESIDE);
        endButton.style.gridArea = `${LETTER_ROWS_BESIDE} / ${columns}`;
        gap.style.gridArea = `${LETTER_ROWS_BESIDE - 1} / ${columns - 1} / span 2`;
    } else {
        letters.style.gridAutoFlow = "row";
        letters.style.gridTemplateColumns = `repeat(${LETTER_COLUMNS_BELOW}, var(--key))`;
        const rows = letterRowsBelow(letters);
        letters.style.gridTemplateRows = `repeat(${rows}, var(--key)) calc(var(--key) * ${END_GAP_KEYS}) var(--key)`;
        endButton.style.gridArea = `${rows + 2} / ${LETTER_COLUMNS_BELOW}`;
    }
}

// The side the pad goes: beside a wide window, below a tall one, where the
// picture keeps the window's width; the keys as large as the space allows,
// never under 44 CSS pixels (below, the pad scrolls when it must).
function arrange(keysPad, lay, rowsBelow) {
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const beside = width > height;
    body.dataset.keysAt = beside ? "beside" : "below";
    lay(beside);
    let room;
    if (beside) {
        room = height / pad.beside.length;
    } else {
        const bar = document.getElementById("bar").getBoundingClientRect().height;
        const under = height - bar - width * constants.aspectHeight / constants.aspectWidth;
        room = Math.min(width / columnsOf(pad.below), under / rowsBelow());
    }
    const size = Math.max(SMALLEST_KEY_PX, Math.min(LARGEST_KEY_PX, Math.floor(room - PAD_EDGES_PX)));
    keysPad.style.setProperty("--key", `${size}px`);
}

export function startOnscreenKeys() {
    const keysPad = document.createElement("div");
    keysPad.id = "keys";
    const main = makePanel("main-keys", "Keys", pad.keys());
    keysPad.append(main);
    let letters = null;
    let endButton = null;
    let gap = null;
    if (pad.letters) {
        letters = makePanel("letters", "Letters", letterKeys());
        endButton = keyButton(key("Alt+X", "", "KeyX", "x", constants.alt));
        endButton.classList.add("ends");
        endButton.title = "Alt+X ends spredit";
        gap = document.createElement("div");
        letters.append(endButton, gap);
        keysPad.append(letters);
    }
    document.getElementById("work").after(keysPad);

    const lay = (beside) => {
        layMain(main, beside);
        if (letters) layLetters(letters, endButton, gap, beside);
    };
    const rowsBelow = () => pad.below.length +
        (letters && !letters.hidden ? letterRowsBelow(letters) + END_GAP_KEYS + 1 : 0);
    const rearrange = () => arrange(keysPad, lay, rowsBelow);

    if (letters) {
        const lettersButton = document.createElement("button");
        lettersButton.type = "button";
        lettersButton.textContent = "Letters";
        lettersButton.style.gridArea = "letters";
        lettersButton.setAttribute("aria-controls", "letters");
        main.appendChild(lettersButton);
        const showLetters = (shown) => {
            letters.hidden = !shown;
            toggleButton(lettersButton, shown);
            rearrange();
            // Where the pad scrolls, the letters come into view.
            if (shown) keysPad.scrollTop = keysPad.scrollHeight;
        };
        showLetters(false);
        lettersButton.addEventListener("pointerdown", (event) => event.preventDefault());
        lettersButton.addEventListener("click", () => showLetters(letters.hidden));
    }

    const toggle = document.getElementById("keys-toggle");
    const show = (shown) => {
        keysPad.hidden = !shown;
        body.classList.toggle("with-keys", shown);
        toggleButton(toggle, shown);
        rearrange();
    };
    toggle.addEventListener("click", () => {
        const shown = keysPad.hidden;
        try {
            localStorage.setItem(CHOICE, shown ? "shown" : "hidden");
        } catch {
            // a page without storage just does not remember
        }
        show(shown);
        focusScreen();
    });
    let chosen = null;
    try {
        chosen = localStorage.getItem(CHOICE);
    } catch {
        chosen = null;
    }
    const coarse = window.matchMedia?.("(pointer: coarse)").matches ?? false;
    show(chosen ? chosen === "shown" : coarse);

    // A key press means a keyboard; a touch before any means none.
    window.addEventListener("keydown", (event) => {
        if (event.isTrusted) keyboardSeen = true;
    }, true);
    window.addEventListener("pointerdown", (event) => {
        if (event.pointerType === "touch" && !keyboardSeen && !chosen && keysPad.hidden) show(true);
    }, true);
    keysPad.addEventListener("contextmenu", (event) => event.preventDefault());
    window.addEventListener("resize", rearrange);
    // The bar grows a row when a message or a button comes.
    if (window.ResizeObserver) new ResizeObserver(rearrange).observe(document.getElementById("bar"));
}
