/*
 * Holds the text as one constant assembled from adjacent string literals, which the compiler
 * joins, so nothing is built at run time.
 */
#include "editor/usage.h"

namespace editor {

// A const object at namespace scope is private to its file unless declared extern first; the
// declaration in the included header makes this one visible to others. Backslashes are doubled:
// D:\\DIR prints as D:\DIR.
const char* const usage_text =
    "usage: spredit [--help | --version]\n"
    "\n"
    "A sprite editor: paint up to 50 x 43 cells in 16 colours with the keyboard,\n"
    "in a window of its own. Space starts it from the title screen.\n"
    "\n"
    "Keys (digits on the keypad with NumLock on, or on the main keyboard):\n"
    "  8 2 4 6, 7 9 1 3  move the cursor    Enter  paint, Space  clear\n"
    "  F1 help           F2 load  F3 save   F4 colour palette (00 to 15)\n"
    "  F5 brush mode     F6 replace colour  F7 fill             F8 undo\n"
    "  F9 centre         F10 to a corner    F11/F12 mirror      Home empty field\n"
    "  Alt+X leave       Alt+Enter fullscreen\n"
    "\n"
    "Files: sprites are NAME.SPT files in the directory spredit was started in\n"
    "(the home directory from the menu); the name dialog takes D:\\DIR\\NAME to\n"
    "change directory, with drive C: the root of the file system.\n"
    "\n"
    "Exit status: 0 left with Alt+X or the window closed, 1 no window could be\n"
    "opened, 2 usage error. More in spredit(1).\n";

}  // namespace editor
