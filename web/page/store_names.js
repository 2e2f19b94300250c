// The program's rules for files brought in: the store's name for a file
// (web/store_name.h), another name beside one the store holds, and the
// largest file the page takes in (web/bring_in_limit.h).

import { heap, program, withCStrings } from "../../backends/web/page/program.js";
import { DONE, readResult } from "./results.js";

// { name } of the store, or { refusal } where no name can be made.
export function storeNameOf(fileName) {
    const named = readResult(heap(), withCStrings([fileName], (cName) => program().storeName(cName)));
    return named.outcome === DONE ? { name: named.text() } : { refusal: named.message };
}

// "SHIP.SPT", 2: "SHIP_2.SPT".
export function numberedStoreName(name, number) {
    return readResult(heap(), withCStrings([name], (cName) => program().numberedStoreName(cName, number))).text();
}

export function broughtInLimit() {
    return program().broughtInLimit();
}
