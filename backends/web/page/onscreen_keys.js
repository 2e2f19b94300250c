// The page's own keys, for a device without a keyboard: a pad of buttons
// beside or below the picture, each named as the key is printed on a PC
// keyboard. A tap gives the program what the physical key gives, through
// the same path as keydown; a key held down repeats as a held key does.
// They show by themselves where the pointer is coarse or a touch comes
// before any key press, and the "Keys" button shows or hides them anywhere.

import { focusScreen } from "./canvas.js";
import { constants } from "./constants.js";
import { pressKey } from "./keys.js";
import { webConsole } from "./status.js";

// As a keyboard's own repeat: a pause, then a steady rate.
const REPEAT_DELAY_MS = 500;
const REPEAT_INTERVAL_MS = 33;
const SMALLEST_KEY_PX = 44;
const LARGEST_KEY_PX = 64;
// The pad's rows below the picture and beside it (see page.css).
const COLUMNS_BELOW = 8;
const ROWS_BESIDE = 7;
const PAD_EDGES_PX = 4;
const CHOICE = "onscreen-keys";

// Each key: its printed name, the grid area it takes (page.css), and what
// the browser reports for the physical key (KeyboardEvent code and key).
const key = (label, area, code, name = code, modifiers = 0) => ({ label, area, code, key: name, modifiers });

function mainKeys() {
    const keys = [];
    for (let n = 1; n <= 12; ++n) keys.push(key(`F${n}`, `f${n}`, `F${n}`));
    keys.push(key("Esc", "esc", "Escape"), key("Insert", "ins", "Insert"), key("Delete", "del", "Delete"),
              key("Backspace", "bs", "Backspace"), key("Home", "home", "Home"), key("End", "end", "End"),
              key("Left", "left", "ArrowLeft"), key("Right", "right", "ArrowRight"),
              key("Space", "space", "Space", " "), key("Enter", "enter", "Enter"));
    // The keypad with NumLock on, as the programs expect it.
    for (let n = 1; n <= 9; ++n) keys.push(key(`Keypad ${n}`, `kp${n}`, `Numpad${n}`, `${n}`));
    for (let n = 0; n <= 9; ++n) keys.push(key(`${n}`, `d${n}`, `Digit${n}`, `${n}`));
    return keys;
}

// Capitals, the characters of a name or a path, and Alt+X, which ends the editor.
function letterKeys() {
    const { shift, alt } = constants;
    const keys = [];
    for (let c = 65; c <= 90; ++c) {
        const letter = String.fromCharCode(c);
        keys.push(key(letter, "", `Key${letter}`, letter, shift));
    }
    keys.push(key("\\", "", "Backslash", "\\"), key(".", "", "Period", "."), key(":", "", "Semicolon", ":", shift),
              key("-", "", "Minus", "-"), key("_", "", "Minus", "_", shift), key("Alt+X", "", "KeyX", "x", alt));
    return keys;
}

const body = document.body;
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
        clearTimeout(delay);
        clearInterval(interval);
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

function makePanel(id, label, keys) {
    const panel = document.createElement("div");
    panel.id = id;
    panel.className = "keypad";
    panel.setAttribute("role", "group");
    panel.setAttribute("aria-label", label);
    for (const pressed of keys) {
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = pressed.label.replace("Backspace", "Back\u00ADspace");
        button.setAttribute("aria-label", pressed.label);
        if (pressed.area) button.style.gridArea = pressed.area;
        holdable(button, pressed);
        panel.appendChild(button);
    }
    return panel;
}

function toggleButton(button, shown) {
    button.setAttribute("aria-pressed", shown ? "true" : "false");
}

// The side the pad goes: beside a wide window, below a tall one; the keys
// as large as the space allows, never under 44 CSS pixels.
function arrange(pad) {
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const beside = width > height;
    body.dataset.keysAt = beside ? "beside" : "below";
    const room = (beside ? height / ROWS_BESIDE : width / COLUMNS_BELOW) - PAD_EDGES_PX;
    const size = Math.max(SMALLEST_KEY_PX, Math.min(LARGEST_KEY_PX, Math.floor(room)));
    pad.style.setProperty("--key", `${size}px`);
}

export function startOnscreenKeys() {
    const pad = document.createElement("div");
    pad.id = "keys";
    const letters = makePanel("letters", "Letters", letterKeys());
    const main = makePanel("main-keys", "Keys", mainKeys());
    const lettersButton = document.createElement("button");
    lettersButton.type = "button";
    lettersButton.textContent = "Letters";
    lettersButton.style.gridArea = "letters";
    lettersButton.setAttribute("aria-controls", "letters");
    main.appendChild(lettersButton);
    pad.append(main, letters);
    document.getElementById("work").after(pad);

    const showLetters = (shown) => {
        letters.hidden = !shown;
        toggleButton(lettersButton, shown);
    };
    showLetters(false);
    lettersButton.addEventListener("pointerdown", (event) => event.preventDefault());
    lettersButton.addEventListener("click", () => showLetters(letters.hidden));

    const toggle = document.getElementById("keys-toggle");
    const show = (shown) => {
        pad.hidden = !shown;
        body.classList.toggle("with-keys", shown);
        toggleButton(toggle, shown);
        arrange(pad);
    };
    toggle.addEventListener("click", () => {
        const shown = pad.hidden;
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
        if (event.pointerType === "touch" && !keyboardSeen && !chosen && pad.hidden) show(true);
    }, true);
    pad.addEventListener("contextmenu", (event) => event.preventDefault());
    window.addEventListener("resize", () => arrange(pad));
}
