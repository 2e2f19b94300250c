// Keys into the program: each keydown on the canvas, as the browser names
// it (code, key, modifiers), translated by the program; the program says
// which to keep from the browser and which toggles fullscreen.

import { focusScreen, toggleFullscreen } from "./canvas.js";
import { constants } from "./constants.js";
import { program, withCStrings } from "./program.js";
import { hasEnded } from "./status.js";
import { keyArrived } from "./wait.js";

let beforeKey = () => {};

function modifierBits(event) {
    const altGraph = event.getModifierState && event.getModifierState("AltGraph");
    const { shift, ctrl, alt, meta } = constants;
    return (event.shiftKey ? shift : 0) | (event.ctrlKey ? ctrl : 0) | (event.altKey ? alt : 0) |
        (event.metaKey ? meta : 0) | (altGraph ? constants.altGraph : 0);
}

// One key press for the program, from the keyboard or from the page's own
// keys; returns whether the browser should be kept from acting on it. The
// keys start as the program does, and one pressed while the store is not
// in yet waits in the program's queue, in order, until it is.
export function pressKey({ code, key, modifiers, repeat = false }) {
    beforeKey();
    if (hasEnded()) return false;
    const bits = modifiers | (repeat ? constants.repeat : 0);
    const flags = withCStrings([code || "", key || ""], (cCode, cKey) =>
        program().keyDown(cCode, cKey, bits));
    if ((flags & constants.togglesFullscreen) && !repeat) toggleFullscreen();
    keyArrived();
    return (flags & constants.keepFromBrowser) !== 0;
}

function onKeyDown(event) {
    if (event.isComposing) return;
    const keep = pressKey({ code: event.code, key: event.key, modifiers: modifierBits(event),
                            repeat: event.repeat });
    if (keep) event.preventDefault();
}

// before: called on every key first (the sound may start only on a key).
export function startKeys({ beforeKey: before }) {
    beforeKey = before;
    const screen = document.getElementById("screen");
    screen.addEventListener("keydown", onKeyDown);
    // A click or a tap on the picture gives it the keys back.
    screen.addEventListener("pointerdown", focusScreen);
    focusScreen();
}
