// What the page tells: the message beside the picture, the page's state
// (loading, running, ended) and the figures a test or a measurement reads
// from window.webConsole.

const body = document.body;
const messageBox = document.getElementById("message");

export const programName = body.dataset.program === "shipdemo" ? "shipdemo" : "spredit";

export const webConsole = {
    presents: 0,
    waitingForKey: false,
    tones: [],
    storeWrites: 0,      // writes of the store to IndexedDB finished
    storeBusy: false,    // a change of the store is not in IndexedDB yet
    picture: null,       // the 640 x 350 picture last shown, before scaling
    scheduleTone: null,
};
window.webConsole = webConsole;

let ended = false;
let lastReport = "";

export function say(text) {
    messageBox.textContent = text;
}

// A message with a button that takes the choice, and one that does not.
export function sayWithChoice(text, label, choose, decline) {
    say(text);
    const yes = document.createElement("button");
    yes.type = "button";
    yes.textContent = label;
    const no = document.createElement("button");
    no.type = "button";
    no.textContent = "Cancel";
    yes.addEventListener("click", () => {
        say("");
        choose();
    });
    no.addEventListener("click", () => {
        say("");
        decline();
    });
    messageBox.append(" ", yes, no);
    yes.focus();
}

export function hasEnded() {
    return ended;
}

export function programStarted() {
    body.dataset.state = "running";
}

// The console reports a failure that ends the program here ("Error 53: ...").
export function report(text) {
    lastReport = text;
}

export function programEnded(exitCode) {
    ended = true;
    body.dataset.state = "ended";
    say((exitCode !== 0 && lastReport ? lastReport + ". " : "") + programName + " has ended.");
    const restart = document.getElementById("restart");
    restart.hidden = false;
    restart.onclick = () => location.reload();
    restart.focus();
}
