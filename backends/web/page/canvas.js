// The picture on the canvas: the program's 640 x 350 frame scaled to the
// largest 4:3 box the stage holds (whole-factor nearest up, then linear
// down), following the window's size and pixel density; and fullscreen.

import { constants } from "./constants.js";
import { heap } from "./program.js";
import { webConsole } from "./status.js";

const screen = document.getElementById("screen");
const stage = document.getElementById("stage");

const picture = document.createElement("canvas");
const pictureContext = picture.getContext("2d");
// The frame as an image over the program's memory, so that a present copies
// it once (into the picture); made again when the memory grows or the frame
// moves.
let frameImage = null;
const enlarged = document.createElement("canvas");
let enlargedContext = null;
const screenContext = screen.getContext("2d", { alpha: false });
let hasPicture = false;

export function layOut() {
    const ratio = window.devicePixelRatio || 1;
    const space = stage.getBoundingClientRect();
    const { aspectWidth, aspectHeight } = constants;
    let cssWidth = Math.max(aspectWidth, space.width);
    let cssHeight = Math.max(aspectHeight, space.height);
    if (cssWidth * aspectHeight > cssHeight * aspectWidth) {
        cssWidth = cssHeight * aspectWidth / aspectHeight;
    } else {
        cssHeight = cssWidth * aspectHeight / aspectWidth;
    }
    // The box is exactly 4:3 and fills the space one way; its device
    // pixels are the nearest whole numbers.
    const width = Math.max(1, Math.round(cssWidth * ratio));
    const height = Math.max(1, Math.round(cssHeight * ratio));
    screen.style.width = cssWidth + "px";
    screen.style.height = cssHeight + "px";
    if (screen.width !== width || screen.height !== height) {
        screen.width = width;
        screen.height = height;
    }
    const { screenWidth, screenHeight } = constants;
    const factorX = Math.max(1, Math.ceil(width / screenWidth));
    const factorY = Math.max(1, Math.ceil(height / screenHeight));
    if (enlarged.width !== screenWidth * factorX || enlarged.height !== screenHeight * factorY) {
        enlarged.width = screenWidth * factorX;
        enlarged.height = screenHeight * factorY;
        enlargedContext = enlarged.getContext("2d", { alpha: false });
    }
    draw();
}

function draw() {
    if (!hasPicture) return;
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(picture, 0, 0, enlarged.width, enlarged.height);
    screenContext.imageSmoothingEnabled = true;
    screenContext.imageSmoothingQuality = "low";
    screenContext.drawImage(enlarged, 0, 0, screen.width, screen.height);
}

// The frame's RGBA bytes at address in the program's memory.
export function show(address) {
    const memory = heap().buffer;
    if (!frameImage || frameImage.data.buffer !== memory || frameImage.data.byteOffset !== address) {
        const bytes = new Uint8ClampedArray(memory, address, picture.width * picture.height * 4);
        frameImage = new ImageData(bytes, picture.width, picture.height);
    }
    pictureContext.putImageData(frameImage, 0, 0);
    hasPicture = true;
    draw();
    webConsole.presents += 1;
}

function watchPixelRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener("change", () => {
        layOut();
        watchPixelRatio();
    }, { once: true });
}

export function toggleFullscreen() {
    if (document.fullscreenElement) {
        document.exitFullscreen();
    } else if (stage.requestFullscreen) {
        stage.requestFullscreen().then(() => {
            // Where the browser allows it, the page keeps every key (Esc too) in fullscreen.
            if (navigator.keyboard && navigator.keyboard.lock) {
                navigator.keyboard.lock().catch(() => {});
            }
        }, () => {});
    }
    screen.focus();
}

// The canvas that takes the keys, given back the focus after a button.
export function focusScreen() {
    screen.focus();
}

export function startCanvas() {
    picture.width = constants.screenWidth;
    picture.height = constants.screenHeight;
    webConsole.picture = picture;
    if (window.ResizeObserver) new ResizeObserver(layOut).observe(stage);
    window.addEventListener("resize", layOut);
    if (window.matchMedia) watchPixelRatio();
    document.getElementById("fullscreen").addEventListener("click", toggleFullscreen);
}
