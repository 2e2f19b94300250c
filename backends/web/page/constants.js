// The console's fixed facts the page needs as well (the screen's size, the
// clock's ticks a second, the tone's loudness and ramp, the key flags and
// modifier bits), as the program hands them over once at start
// (backends/web/page_constants.h): the page keeps no copies of its own.

export const constants = {};

export function takeConstants(json) {
    Object.assign(constants, JSON.parse(json));
}
