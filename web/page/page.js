// The page around a program: starts each room of the page (picture, keys,
// tones, store, files) and gives the program the calls it makes into the
// page, which the C++ side reaches as Module.page.

import { startAudio, startTone, scheduleTone } from "./audio.js";
import { layOut, show, startCanvas } from "./canvas.js";
import { fileTaken } from "./bring_in.js";
import { startFiles } from "./files.js";
import { startKeys } from "./keys.js";
import { startOnscreenKeys } from "./onscreen_keys.js";
import { connect } from "./program.js";
import { programName, programEnded, report, webConsole } from "./status.js";
import { openStore, storeChanged } from "./store.js";
import { giveTurn, wait } from "./wait.js";

export function start(runtime) {
    connect(runtime);
    webConsole.scheduleTone = scheduleTone;
    webConsole.memoryBytes = () => runtime.heap().length;
    startCanvas();
    startKeys({ beforeKey: startAudio });
    startOnscreenKeys();
    startFiles();
    layOut();
    return {
        program: programName,
        show,
        wait,
        giveTurn,
        setWaitingForKey: (waiting) => { webConsole.waitingForKey = waiting; },
        startTone,
        openStore,
        storeChanged,
        programEnded,
        fileTaken,
        report,
    };
}
