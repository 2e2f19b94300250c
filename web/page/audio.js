// The program's tones: square waves through Web Audio, with the window's
// loudness and ramps. The context starts on the first key, as browsers
// require, and is suspended between tones.

import { webConsole } from "./status.js";

const TICKS_PER_SECOND = 18.2065;
const TONE_VOLUME = 0.12;
const TONE_RAMP_SECONDS = 0.004;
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
    const ramp = Math.min(TONE_RAMP_SECONDS, seconds / 2);
    gain.gain.setValueAtTime(0, when);
    gain.gain.linearRampToValueAtTime(TONE_VOLUME, when + ramp);
    gain.gain.setValueAtTime(TONE_VOLUME, when + seconds - ramp);
    gain.gain.linearRampToValueAtTime(0, when + seconds);
    oscillator.connect(gain);
    gain.connect(context.destination);
    oscillator.start(when);
    oscillator.stop(when + seconds);
}

export function startTone(frequency, seconds) {
    webConsole.tones.push({ frequency, durationTicks: seconds * TICKS_PER_SECOND });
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
