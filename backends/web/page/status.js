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

// The question on show, answered with its last choice once anything else
// is said in its place.
let dropQuestion = null;

export function say(text) {
    if (dropQuestion) dropQuestion();
    messageBox.textContent = text;
}

// A message without a choice is put away by a tap (upright on a phone it
// lies over the top of the picture).
messageBox.addEventListener("click", (event) => {
    if (!dropQuestion && !event.target.closest("button")) say("");
});

// A message with a button for each choice; resolves to the label of the one
// taken. Esc, or a message said in its place, takes the last (the one that
// changes nothing). The button at focus has the keys.
export function ask(text, labels, { focus = 0 } = {}) {
    say(text);
    return new Promise((resolve) => {
        const buttons = labels.map((label) => {
            const button = document.createElement("button");
            button.type = "button";
            button.textContent = label;
            return button;
        });
        const answer = (label) => {
            dropQuestion = null;
            messageBox.removeEventListener("keydown", onKey);
            messageBox.textContent = "";
            resolve(label);
        };
        const onKey = (event) => {
            if (event.key !== "Escape") return;
            event.preventDefault();
            answer(labels.at(-1));
        };
        buttons.forEach((button, i) => button.addEventListener("click", () => answer(labels[i])));
        messageBox.addEventListener("keydown", onKey);
        messageBox.append(" ", ...buttons);
        dropQuestion = () => answer(labels.at(-1));
        buttons[focus].focus();
    });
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
