// The program's rules for files brought in: the store's name for a file
// (web/store_name.h) and another name beside one the store holds, from the
// transfer module (pictures.js), loaded at the first file brought in; and
// the largest file the page takes in (web/bring_in_limit.h), the programs'.

import { program } from "../../backends/web/page/program.js";
import { transfers } from "./pictures.js";

// { name } of the store, or { refusal } where no name can be made.
export async function storeNameOf(fileName) {
    return (await transfers()).storeNameOf(fileName);
}

// "SHIP.SPT", 2: "SHIP_2.SPT".
export async function numberedStoreName(name, number) {
    return (await transfers()).numberedStoreName(name, number);
}

export function broughtInLimit() {
    return program().broughtInLimit();
}
