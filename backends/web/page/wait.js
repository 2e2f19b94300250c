// The program's waits: a timer, cut short by a key when the program waits
// for one, and a turn of its own for the browser between long runs.

let keyWaiter = null;

export function wait(milliseconds, untilKey) {
    if (milliseconds < 1 && !untilKey) return giveTurn();
    return new Promise((resolve) => {
        const done = () => {
            clearTimeout(timer);
            if (keyWaiter === done) keyWaiter = null;
            resolve();
        };
        const timer = setTimeout(done, milliseconds);
        if (untilKey) keyWaiter = done;
    });
}

// Ends a wait for a key, if the program is in one.
export function keyArrived() {
    if (keyWaiter) keyWaiter();
}

// A task of its own, so that events and painting come in between, without
// the few milliseconds a nested timer costs.
const turnChannel = new MessageChannel();
const turnsWaiting = [];
turnChannel.port1.onmessage = () => {
    const resolve = turnsWaiting.shift();
    if (resolve) resolve();
};

export function giveTurn() {
    return new Promise((resolve) => {
        turnsWaiting.push(resolve);
        turnChannel.port2.postMessage(0);
    });
}
