/*
 * Defines the help text as a single constant string.
 */
#include "demo/usage.h"

namespace demo {

// The compiler joins the adjacent literals, so each output line needs its own \n. The extern
// declaration in the included header gives this const pointer external linkage; without it the
// name would be local to this file.
const char* const usage_text =
    "usage: shipdemo [--help | --version]\n"
    "\n"
    "Flies the ship in SHIP.SPT over a starry backdrop, in a window of its own.\n"
    "Space starts it from the title screen.\n"
    "\n"
    "Keys:\n"
    "  8 2 4 6, 7 9 1 3  move the ship (keypad with NumLock on, or digit keys)\n"
    "  z                 double the ship, again to halve it back\n"
    "  d                 turn it a quarter clockwise\n"
    "  Esc               end the demo     Alt+Enter  fullscreen\n"
    "\n"
    "Files: reads SHIP.SPT from the directory it is started in (the home\n"
    "directory from the menu); save one from spredit with F3 under the name SHIP.\n"
    "\n"
    "Exit status: 0 ended with Esc or the window closed, 1 no window could be\n"
    "opened or SHIP.SPT could not be read (Error 53 missing, 62 cut short,\n"
    "5 not a ship), 2 usage error. More in shipdemo(1).\n";

}  // namespace demo
