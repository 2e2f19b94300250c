#pragma once
// The editor's program-wide state, by the names the rest of the editor uses.

#include <array>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/page.h"

namespace editor {

struct Editor {
    explicit Editor(console::Console& console) : con(console) {}

    console::Console& con;

    // The field's state
    int cursor_x = 0;
    int cursor_y = 0;
    int fg_colour = 15;
    int brush_mode = 0;
    int undo_ready = 0;
    console::Block undo_block;
    int corner_toggle = 0;
    int extent_left = 0;
    int extent_top = 0;
    int extent_right = 0;
    int extent_bottom = 0;

    // Painting mode
    std::string key;
    std::string ext_key;

    // Editor screen
    console::Block bar_block;
    std::array<std::array<int, 8>, 8> cursor_pattern{};  // [i][j]: x offset i, y offset j
    console::Block cursor_save;
    int saved_x = 0;
    int saved_y = 0;

    // File name dialog
    std::string file_name;
};

// A load is under way: the last key of painting mode was F2. The file name
// dialog, the editor screen and the file error page tell a load from a save
// by this alone.
inline bool load_in_progress(const Editor& ed) {
    return ed.ext_key == console::keys::scan_part(console::keys::f2);
}

// Control flow of painting mode. A handler that ends "at the top of the main
// loop" from deep inside an operation throws one of these; the main loop
// catches them.
struct GiveUp {};    // back to painting mode
struct NewInput {};  // start the interrupted load or save again

// The whole program: title screen, then painting mode until Alt+X.
void run_spredit(console::Console& con);

}  // namespace editor
