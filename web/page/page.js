// The page around a program: starts each room of the page (picture, keys,
// tones, store, files, the site kept offline) and gives the program the
// calls it makes into the page, which the C++ side reaches as Module.page.

import { startAudio, startTone, scheduleTone } from "./audio.js";
import { layOut, show, startCanvas } from "./canvas.js";
import { takeConstants } from "./constants.js";
import { fileTaken } from "./bring_in.js";
import { startFiles } from "./files.js";
import { startKeys } from "./keys.js";
import { keepSiteOffline } from "./offline.js";
import { startOnscreenKeys } from "./onscreen_keys.js";
import { connect } from "./program.js";
import { programName, programEnded, report, webConsole } from "./status.js";
import { afterOpening, keepInStore, openStore, refreshStore, whenOpen } from "./store.js";
import { giveTurn, wait } from "./wait.js";

export function start(runtime) {
    connect(runtime);
    takeConstants(runtime.constants());
    webConsole.scheduleTone = scheduleTone;
    webConsole.memoryBytes = () => runtime.heap().length;
    startCanvas();
    startKeys({ beforeKey: startAudio });
    startOnscreenKeys();
    startFiles();
    keepSiteOffline();
    layOut();
    return {
        program: programName,
        show,
        wait: (milliseconds, untilKey) => whenOpen(() => wait(milliseconds, untilKey)),
        giveTurn: () => whenOpen(giveTurn),
        setWaitingForKey: (waiting) => { webConsole.waitingForKey = waiting; },
        startTone,
        openStore,
        keepInStore: (path, also) => afterOpening(() => keepInStore(path, also)),
        refreshStore: () => afterOpening(refreshStore),
        programEnded,
        fileTaken,
        report,
    };
}
