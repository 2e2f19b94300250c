// The program as the page's modules reach it: its memory, its exported
// functions, and calls into it with strings and bytes copied in.

let runtime = null;

// Given once, by the loader, before the program starts.
export function connect(given) {
    runtime = given;
}

export function program() {
    return runtime;
}

export function heap() {
    return runtime.heap();
}

// Calls into the program with strings as C strings. Not through ccall:
// while the program sleeps in a wait, ccall takes any call for one that
// waits and returns a promise of the program's end.
export function withCStrings(strings, call) {
    const addresses = strings.map((text) => {
        const size = runtime.textSize(text) + 1;
        const address = runtime.malloc(size);
        if (!address) throw new RangeError("the program has no memory left for the page");
        runtime.writeText(text, address, size);
        return address;
    });
    try {
        return call(...addresses);
    } finally {
        addresses.forEach((address) => runtime.free(address));
    }
}

// Calls into the program with bytes copied into its memory.
export function withBytes(bytes, call) {
    const address = runtime.malloc(Math.max(1, bytes.length));
    if (!address) throw new RangeError("the program has no memory left for the page");
    try {
        runtime.heap().set(bytes, address);
        return call(address, bytes.length);
    } finally {
        runtime.free(address);
    }
}
