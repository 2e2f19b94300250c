// The page around a program: starts each room of the page (picture, keys,
// tones, store, files, links, the site kept offline) and gives the program the
// calls it makes into the page, which the C++ side reaches as Module.page.

import { startAudio, startTone, scheduleTone } from "../../backends/web/page/audio.js";
import { layOut, show, startCanvas } from "../../backends/web/page/canvas.js";
import { takeConstants } from "../../backends/web/page/constants.js";
import { fileTaken } from "./bring_in.js";
import "./example_ship.js";
import { startFiles } from "./files.js";
import { startKeys } from "../../backends/web/page/keys.js";
import { linkCodeReady, openLink, spriteUsed, startLinks } from "./links.js";
import { keepSiteOffline } from "./offline.js";
import { startOnscreenKeys } from "../../backends/web/page/onscreen_keys.js";
import { connect } from "../../backends/web/page/program.js";
import { programName, programEnded, report, webConsole } from "../../backends/web/page/status.js";
import { afterOpening, keepInStore, openStore, refreshStore, whenOpen } from "../../backends/web/page/store.js";
import { giveTurn, wait } from "../../backends/web/page/wait.js";

// The program waits for a key: said only once the store is in, when a key
// would be taken (one pressed before waits with the program for the store).
let programWaits = false;
function setWaitingForKey(waiting) {
    programWaits = waiting;
    webConsole.waitingForKey = false;
    afterOpening(() => { webConsole.waitingForKey = programWaits; });
}

// What the program's start waits for besides these modules (page_loader.js).
export const ready = linkCodeReady;

export function start(runtime) {
    connect(runtime);
    takeConstants(runtime.constants());
    webConsole.scheduleTone = scheduleTone;
    webConsole.memoryBytes = () => runtime.heap().length;
    startCanvas();
    startKeys({ beforeKey: startAudio });
    startOnscreenKeys();
    startFiles();
    startLinks();
    keepSiteOffline();
    layOut();
    return {
        program: programName,
        show,
        wait: (milliseconds, untilKey) => whenOpen(() => wait(milliseconds, untilKey)),
        giveTurn: () => whenOpen(giveTurn),
        setWaitingForKey,
        startTone,
        openStore: () => {
            openStore();
            openLink();
        },
        keepInStore: (path, also) => afterOpening(() => keepInStore(path, also)).then((kept) => {
            if (kept) spriteUsed(path);
            return kept;
        }),
        fileOpened: spriteUsed,
        refreshStore: () => afterOpening(refreshStore),
        programEnded,
        fileTaken,
        report,
    };
}
