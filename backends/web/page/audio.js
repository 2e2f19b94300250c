// The program's tones: square waves through Web Audio, with the window's
// loudness and ramps. The context starts on the first key, as browsers
// require, and is suspended between tones.

import { constants } from "./constants.js";
import { webConsole } from "./status.js";

// A running context costs processor time in the browser's audio service
// even while silent.
const SUSPEND_AFTER_MS = 100;

let audio = null;
let audioTried = false;
let toneCount = 0;

export function startAudio() {
    if (audioTried) return;
    audioTried = true;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
        audio = new Context();
        audio.suspend();
    } catch (error) {
        audio = null;   // no sound device: tones are silent, their time still passes
    }
}

export function scheduleTone(context, when, frequency, seconds) {
    const oscillator = context.createOscillator();
    oscillator.type = "square";
    oscillator.frequency.value = frequency;
    const gain = context.createGain();
    const ramp = Math.min(constants.toneRampSeconds, seconds / 2);
    gain.gain.setValueAtTime(0, when);
    gain.gain.linearRampToValueAtTime(constants.toneVolume, when + ramp);
    gain.gain.setValueAtTime(constants.toneVolume, when + seconds - ramp);
    gain.gain.linearRampToValueAtTime(0, when + seconds);
    oscillator.connect(gain);
    gain.connect(context.destination);
    oscillator.start(when);
    oscillator.stop(when + seconds);
}

export function startTone(frequency, seconds) {
    webConsole.tones.push({ frequency, durationTicks: seconds * constants.ticksPerSecond });
    if (!audio || audio.state === "closed") return;
    const tone = ++toneCount;
    const play = () => {
        if (tone === toneCount) scheduleTone(audio, audio.currentTime, frequency, seconds);
    };
    if (audio.state === "running") {
        play();
    } else {
        audio.resume().then(play, () => {});
    }
    setTimeout(() => {
        if (tone === toneCount && audio.state === "running") audio.suspend();
    }, seconds * 1000 + SUSPEND_AFTER_MS);
}
