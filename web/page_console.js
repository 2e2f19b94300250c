// The page's side of the web console, run inside the program's module before
// it starts: the picture on the canvas, keys from keydown, tones through Web
// Audio, drive C:'s store in IndexedDB, and the buttons that bring sprites in
// and out. The C++ side reaches it as Module.page (backends/web/web_backend.cpp).

/* global Module, FS, IDBFS, HEAPU8, UTF8ToString, stringToUTF8, lengthBytesUTF8, _malloc, _free,
   _web_key_down, _web_sprite_pixels, _web_picture_to_spt, _web_transfer_message,
   _web_transfer_width, _web_transfer_height, _web_transfer_pixels, _web_transfer_spt,
   _web_transfer_spt_size */

(function () {
    "use strict";

    var SCREEN_WIDTH = 640;
    var SCREEN_HEIGHT = 350;
    var ASPECT_WIDTH = 4;
    var ASPECT_HEIGHT = 3;
    var TICKS_PER_SECOND = 18.2065;
    var STORE = "/home/web";
    // The loudness and the ramp at both ends of a tone, as in the window.
    var TONE_VOLUME = 0.12;
    var TONE_RAMP_SECONDS = 0.004;
    var KEEP_FROM_BROWSER = 1;
    var TOGGLES_FULLSCREEN = 2;

    var body = document.body;
    var screen = document.getElementById("screen");
    var stage = document.getElementById("stage");
    var messageBox = document.getElementById("message");
    var programName = body.dataset.program === "shipdemo" ? "shipdemo" : "spredit";

    var webConsole = {
        presents: 0,
        waitingForKey: false,
        tones: [],
        storeWrites: 0,      // writes of the store to IndexedDB finished
        storeBusy: false,    // a change of the store is not in IndexedDB yet
        picture: null,       // the 640 x 350 picture last shown, before scaling
        scheduleTone: scheduleTone
    };
    window.webConsole = webConsole;

    // Calls into the program with strings as C strings. Not through ccall:
    // while the program sleeps in a wait, ccall takes any call for one that
    // waits and returns a promise of the program's end.
    function withCStrings(strings, call) {
        var addresses = strings.map(function (text) {
            var size = lengthBytesUTF8(text) + 1;
            var address = _malloc(size);
            stringToUTF8(text, address, size);
            return address;
        });
        try {
            return call.apply(null, addresses);
        } finally {
            addresses.forEach(function (address) { _free(address); });
        }
    }

    // Calls into the program with bytes copied into its memory.
    function withBytes(bytes, call) {
        var address = _malloc(Math.max(1, bytes.length));
        try {
            HEAPU8.set(bytes, address);
            return call(address, bytes.length);
        } finally {
            _free(address);
        }
    }

    function say(text) {
        messageBox.textContent = text;
    }

    // ---- Picture: whole-factor nearest up, then linear down to the box.

    var picture = document.createElement("canvas");
    picture.width = SCREEN_WIDTH;
    picture.height = SCREEN_HEIGHT;
    var pictureContext = picture.getContext("2d");
    var pictureData = pictureContext.createImageData(SCREEN_WIDTH, SCREEN_HEIGHT);
    var enlarged = document.createElement("canvas");
    var enlargedContext = null;
    var screenContext = screen.getContext("2d", { alpha: false });
    webConsole.picture = picture;
    var hasPicture = false;

    function layOut() {
        var ratio = window.devicePixelRatio || 1;
        var space = stage.getBoundingClientRect();
        var cssWidth = Math.max(ASPECT_WIDTH, space.width);
        var cssHeight = Math.max(ASPECT_HEIGHT, space.height);
        if (cssWidth * ASPECT_HEIGHT > cssHeight * ASPECT_WIDTH) {
            cssWidth = cssHeight * ASPECT_WIDTH / ASPECT_HEIGHT;
        } else {
            cssHeight = cssWidth * ASPECT_HEIGHT / ASPECT_WIDTH;
        }
        // The box is exactly 4:3 and fills the space one way; its device
        // pixels are the nearest whole numbers.
        var width = Math.max(1, Math.round(cssWidth * ratio));
        var height = Math.max(1, Math.round(cssHeight * ratio));
        screen.style.width = cssWidth + "px";
        screen.style.height = cssHeight + "px";
        if (screen.width !== width || screen.height !== height) {
            screen.width = width;
            screen.height = height;
        }
        var factorX = Math.max(1, Math.ceil(width / SCREEN_WIDTH));
        var factorY = Math.max(1, Math.ceil(height / SCREEN_HEIGHT));
        if (enlarged.width !== SCREEN_WIDTH * factorX || enlarged.height !== SCREEN_HEIGHT * factorY) {
            enlarged.width = SCREEN_WIDTH * factorX;
            enlarged.height = SCREEN_HEIGHT * factorY;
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

    function show(address) {
        pictureData.data.set(HEAPU8.subarray(address, address + pictureData.data.length));
        pictureContext.putImageData(pictureData, 0, 0);
        hasPicture = true;
        draw();
        webConsole.presents += 1;
    }

    if (window.ResizeObserver) new ResizeObserver(layOut).observe(stage);
    window.addEventListener("resize", layOut);
    function watchPixelRatio() {
        var query = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
        query.addEventListener("change", function () {
            layOut();
            watchPixelRatio();
        }, { once: true });
    }
    if (window.matchMedia) watchPixelRatio();

    function toggleFullscreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen();
        } else if (stage.requestFullscreen) {
            stage.requestFullscreen().then(function () {
                // Where the browser allows it, the page keeps every key (Esc too) in fullscreen.
                if (navigator.keyboard && navigator.keyboard.lock) {
                    navigator.keyboard.lock().catch(function () {});
                }
            }, function () {});
        }
        screen.focus();
    }

    // ---- Waiting: a timer, cut short by a key when the program waits for one.

    var keyWaiter = null;

    function wait(milliseconds, untilKey) {
        if (milliseconds < 1 && !untilKey) return giveTurn();
        return new Promise(function (resolve) {
            var timer = setTimeout(done, milliseconds);
            function done() {
                clearTimeout(timer);
                if (keyWaiter === done) keyWaiter = null;
                resolve();
            }
            if (untilKey) keyWaiter = done;
        });
    }

    // A task of its own, so that events and painting come in between, without
    // the few milliseconds a nested timer costs.
    var turnChannel = new MessageChannel();
    var turnsWaiting = [];
    turnChannel.port1.onmessage = function () {
        var resolve = turnsWaiting.shift();
        if (resolve) resolve();
    };
    function giveTurn() {
        return new Promise(function (resolve) {
            turnsWaiting.push(resolve);
            turnChannel.port2.postMessage(0);
        });
    }

    // ---- Keys

    var running = false;

    function modifierBits(event) {
        var altGraph = event.getModifierState && event.getModifierState("AltGraph");
        return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
            (event.metaKey ? 8 : 0) | (altGraph ? 16 : 0);
    }

    function onKeyDown(event) {
        if (event.isComposing) return;
        startAudio();
        if (!running) return;
        var bits = modifierBits(event);
        var flags = withCStrings([event.code || "", event.key || ""], function (code, key) {
            return _web_key_down(code, key, bits);
        });
        if (flags & KEEP_FROM_BROWSER) event.preventDefault();
        if ((flags & TOGGLES_FULLSCREEN) && !event.repeat) toggleFullscreen();
        if (keyWaiter) keyWaiter();
    }

    screen.addEventListener("keydown", onKeyDown);
    screen.addEventListener("mousedown", function () { screen.focus(); });
    screen.focus();

    // ---- Tones: square waves; the audio context starts on the first key.

    var audio = null;
    var audioTried = false;

    function startAudio() {
        if (audioTried) return;
        audioTried = true;
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
            audio = new Context();
            audio.suspend();
        } catch (error) {
            audio = null;   // no sound device: tones are silent, their time still passes
        }
    }

    function scheduleTone(context, when, frequency, seconds) {
        var oscillator = context.createOscillator();
        oscillator.type = "square";
        oscillator.frequency.value = frequency;
        var gain = context.createGain();
        var ramp = Math.min(TONE_RAMP_SECONDS, seconds / 2);
        gain.gain.setValueAtTime(0, when);
        gain.gain.linearRampToValueAtTime(TONE_VOLUME, when + ramp);
        gain.gain.setValueAtTime(TONE_VOLUME, when + seconds - ramp);
        gain.gain.linearRampToValueAtTime(0, when + seconds);
        oscillator.connect(gain);
        gain.connect(context.destination);
        oscillator.start(when);
        oscillator.stop(when + seconds);
    }

    // Between tones the context is suspended: a running one costs processor
    // time in the browser's audio service even while silent.
    var toneCount = 0;
    var SUSPEND_AFTER_MS = 100;

    function startTone(frequency, seconds) {
        webConsole.tones.push({ frequency: frequency, durationTicks: seconds * TICKS_PER_SECOND });
        if (!audio || audio.state === "closed") return;
        var tone = ++toneCount;
        var play = function () {
            if (tone === toneCount) scheduleTone(audio, audio.currentTime, frequency, seconds);
        };
        if (audio.state === "running") {
            play();
        } else {
            audio.resume().then(play, function () {});
        }
        setTimeout(function () {
            if (tone === toneCount && audio.state === "running") audio.suspend();
        }, seconds * 1000 + SUSPEND_AFTER_MS);
    }

    // ---- The store: drive C:'s working directory, kept in IndexedDB.

    var storeKept = true;
    var storeWriting = false;

    function openStore() {
        FS.mkdir(STORE);
        FS.mount(IDBFS, {}, STORE);
        FS.chdir(STORE);
        return new Promise(function (resolve) {
            FS.syncfs(true, function (error) {
                if (error) {
                    storeKept = false;
                    say("This browser keeps no files for the page: sprites last until it is closed.");
                }
                listSprites();
                running = true;
                body.dataset.state = "running";
                resolve();
            });
        });
    }

    // Every change is in IndexedDB once the promise resolves; changes that
    // come while a write runs go into the next one.
    var storeWaiters = [];

    function storeChanged() {
        listSprites();
        if (!storeKept) return Promise.resolve();
        webConsole.storeBusy = true;
        return new Promise(function (resolve) {
            storeWaiters.push(resolve);
            if (!storeWriting) writeStore();
        });
    }

    function writeStore() {
        storeWriting = true;
        var waiting = storeWaiters;
        storeWaiters = [];
        FS.syncfs(false, function (error) {
            storeWriting = false;
            webConsole.storeWrites += 1;
            if (error) say("The browser did not keep the last change of the files.");
            waiting.forEach(function (resolve) { resolve(); });
            if (storeWaiters.length) {
                writeStore();
            } else {
                webConsole.storeBusy = false;
            }
        });
    }

    var lastReport = "";

    function programEnded(exitCode) {
        running = false;
        body.dataset.state = "ended";
        say((exitCode !== 0 && lastReport ? lastReport + ". " : "") + programName +
            " has ended. Reload the page to start it again.");
    }

    // ---- Sprites in and out

    var spriteList = document.getElementById("sprite-file");

    function spriteNames() {
        var names = [];
        FS.readdir(STORE).forEach(function (name) {
            if (!/\.spt$/i.test(name)) return;
            var path = STORE + "/" + name;
            var status = FS.stat(path);
            if (FS.isFile(status.mode)) names.push({ name: name, time: status.mtime.getTime() });
        });
        names.sort(function (a, b) { return b.time - a.time || (a.name < b.name ? -1 : 1); });
        return names.map(function (entry) { return entry.name; });
    }

    // The newest sprite first, chosen.
    function listSprites() {
        var names = spriteNames();
        spriteList.textContent = "";
        names.forEach(function (name) {
            var option = document.createElement("option");
            option.value = name;
            option.textContent = name;
            spriteList.appendChild(option);
        });
        var none = names.length === 0;
        spriteList.disabled = none;
        document.getElementById("download-spt").disabled = none;
        document.getElementById("download-png").disabled = none;
    }

    function download(blob, name) {
        var link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    }

    function chosenSprite() {
        return spriteList.value;
    }

    function downloadSpt() {
        var name = chosenSprite();
        if (!name) return;
        download(new Blob([FS.readFile(STORE + "/" + name)], { type: "application/octet-stream" }), name);
    }

    function downloadPng() {
        var name = chosenSprite();
        if (!name) return;
        var refused = withBytes(FS.readFile(STORE + "/" + name), function (bytes, size) {
            return withCStrings([name], function (cName) {
                return _web_sprite_pixels(cName, bytes, size);
            });
        }) !== 0;
        if (refused) {
            say(UTF8ToString(_web_transfer_message()));
            return;
        }
        var width = _web_transfer_width();
        var height = _web_transfer_height();
        var address = _web_transfer_pixels();
        var canvas = document.createElement("canvas");
        canvas.width = width;
        canvas.height = height;
        var context = canvas.getContext("2d");
        var data = context.createImageData(width, height);
        data.data.set(HEAPU8.subarray(address, address + width * height * 4));
        context.putImageData(data, 0, 0);
        canvas.toBlob(function (blob) {
            download(blob, name.replace(/\.spt$/i, "") + ".png");
        }, "image/png");
        say("");
    }

    // Stored under the file's own name, in capitals, as the editor's names are.
    function storeName(fileName) {
        return fileName.replace(/\.[^.]*$/, "").toUpperCase() + ".SPT";
    }

    function putInStore(name, bytes) {
        var path = STORE + "/" + name;
        var temporary = path + ".part";
        FS.writeFile(temporary, bytes);
        FS.rename(temporary, path);
    }

    function decodePicture(file) {
        return createImageBitmap(file, {
            colorSpaceConversion: "none",
            premultiplyAlpha: "none"
        }).then(function (bitmap) {
            var canvas = document.createElement("canvas");
            canvas.width = bitmap.width;
            canvas.height = bitmap.height;
            var context = canvas.getContext("2d", { willReadFrequently: true });
            context.drawImage(bitmap, 0, 0);
            return context.getImageData(0, 0, bitmap.width, bitmap.height);
        });
    }

    function storePicture(file, image) {
        var result = withBytes(image.data, function (rgba) {
            return withCStrings([file.name], function (name) {
                return _web_picture_to_spt(name, rgba, image.width, image.height);
            });
        });
        if (result !== 0) return UTF8ToString(_web_transfer_message());
        var address = _web_transfer_spt();
        putInStore(storeName(file.name), HEAPU8.slice(address, address + _web_transfer_spt_size()));
        return "";
    }

    function isPng(bytes) {
        var signature = [137, 80, 78, 71, 13, 10, 26, 10];
        return bytes.length >= 8 && signature.every(function (b, i) { return bytes[i] === b; });
    }

    function openFile(file) {
        return file.arrayBuffer().then(function (buffer) {
            var bytes = new Uint8Array(buffer);
            if (!isPng(bytes)) {
                if (!/\.spt$/i.test(file.name)) {
                    return "sptconv: " + file.name + ": not a PNG file";
                }
                putInStore(storeName(file.name), bytes);
                return "";
            }
            return decodePicture(file).then(function (image) {
                return storePicture(file, image);
            }, function () {
                return "sptconv: " + file.name + ": broken PNG: the browser cannot decode it";
            });
        }).then(function (refusal) {
            storeChanged();
            say(refusal || storeName(file.name) + " is in C:" + STORE.replace(/\//g, "\\") + ".");
        });
    }

    var openInput = document.getElementById("open-file");
    document.getElementById("open").addEventListener("click", function () { openInput.click(); });
    openInput.addEventListener("change", function () {
        var files = Array.prototype.slice.call(openInput.files);
        openInput.value = "";
        files.reduce(function (done, file) {
            return done.then(function () { return openFile(file); });
        }, Promise.resolve()).then(function () { screen.focus(); });
    });
    document.getElementById("download-spt").addEventListener("click", function () {
        downloadSpt();
        screen.focus();
    });
    document.getElementById("download-png").addEventListener("click", function () {
        downloadPng();
        screen.focus();
    });
    document.getElementById("fullscreen").addEventListener("click", toggleFullscreen);

    Module.page = {
        program: programName,
        show: show,
        wait: wait,
        giveTurn: giveTurn,
        setWaitingForKey: function (waiting) { webConsole.waitingForKey = waiting; },
        startTone: startTone,
        openStore: openStore,
        storeChanged: storeChanged,
        programEnded: programEnded
    };
    // The console reports a failure that ends the program here ("Error 53: ...").
    Module.printErr = function (text) {
        lastReport = text;
        console.warn(text);
    };

    layOut();
})();
