#include "editor/painting_mode.h"

#include <optional>
#include <string>

#include "console/keys.h"
#include "editor/area_fill.h"
#include "editor/cursor_marker.h"
#include "editor/field.h"
#include "editor/help.h"
#include "editor/layout.h"
#include "editor/load_save.h"
#include "editor/palette.h"
#include "editor/screen.h"
#include "editor/whole_sprite.h"

namespace editor {

namespace {

// The cursor's bounds, tested on its pixel coordinates (multiples of 8):
// past the first cell, before the last row, and below 385, which on the
// grid of 8 means before the last column at 392.
constexpr int first_cell_limit = 7;
constexpr int right_limit = 385;

bool can_go_up(const Editor& ed) { return ed.cursor_y > first_cell_limit; }
bool can_go_down(const Editor& ed) { return ed.cursor_y < last_cell_y; }
bool can_go_left(const Editor& ed) { return ed.cursor_x > first_cell_limit; }
bool can_go_right(const Editor& ed) { return ed.cursor_x < right_limit; }

// ext_key is the last key read less its first character: empty for an
// ordinary key, so it equals only the scan code of the extended key asked for.
bool is_extended(const Editor& ed, console::keys::Key key_string) {
    return ed.ext_key == console::keys::scan_part(key_string);
}

// The keys 1 to 9 pick the brush. Compared as strings: an extended key
// starts with a zero byte and falls below "1".
bool is_brush_key(const std::string& key) { return !(key > "9" || key < "1"); }

// The next key; or, when the user brings a file in meanwhile, its name
// (the key is then left as it was).
std::optional<std::string> read_next_key_or_arrival(Editor& ed) {
    std::string key;
    do {
        if (std::optional<std::string> arrived = ed.con.take_arrived_file()) return arrived;
        key = ed.con.read_key();
    } while (key.empty());
    ed.key = key;
    ed.ext_key = ed.key.substr(1);
    return std::nullopt;
}

// Straight moves and the brush switch: the first that applies.
void straight_move_or_brush_switch(Editor& ed) {
    const std::string& key = ed.key;
    if (key == "8" && can_go_up(ed)) {
        ed.cursor_y -= cell_size;
    } else if (key == "2" && can_go_down(ed)) {
        ed.cursor_y += cell_size;
    } else if (key == "4" && can_go_left(ed)) {
        ed.cursor_x -= cell_size;
    } else if (key == "6" && can_go_right(ed)) {
        ed.cursor_x += cell_size;
    } else if (is_extended(ed, console::keys::f5)) {
        ed.brush_mode = 1 - ed.brush_mode;
        if (ed.brush_mode == 1) take_snapshot(ed);
    }
}

// A diagonal move needs both of its bounds; it never slides along an edge.
void diagonal_move_or_exit(Editor& ed) {
    const std::string& key = ed.key;
    if (key == "7" && can_go_up(ed) && can_go_left(ed)) {
        ed.cursor_y -= cell_size;
        ed.cursor_x -= cell_size;
    } else if (key == "1" && can_go_down(ed) && can_go_left(ed)) {
        ed.cursor_y += cell_size;
        ed.cursor_x -= cell_size;
    } else if (key == "9" && can_go_right(ed) && can_go_up(ed)) {
        ed.cursor_x += cell_size;
        ed.cursor_y -= cell_size;
    } else if (key == "3" && can_go_right(ed) && can_go_down(ed)) {
        ed.cursor_x += cell_size;
        ed.cursor_y += cell_size;
    } else if (is_extended(ed, console::keys::alt_x)) {
        ed.con.clear_screen();
        ed.con.end_program();
    }
}

// Home: a new empty field; the old one stays available to undo.
void reset_field(Editor& ed) {
    take_snapshot(ed);
    ed.undo_ready = 1;
    editor_setup(ed);
}

// F8 does nothing at all while undo is not available.
void undo(Editor& ed) {
    if (ed.undo_ready == 1) restore_snapshot(ed);
}

// The function keys in the order they are tested.
bool dispatch_function_key(Editor& ed) {
    using namespace console::keys;
    struct Entry {
        console::keys::Key key;
        void (*operation)(Editor&);
    };
    static const Entry table[] = {
        {f1, show_help},       {f3, save_sprite},        {f2, load_sprite},      {f9, centre_sprite},
        {f10, move_to_corner}, {f11, mirror_horizontal}, {f12, mirror_vertical}, {f8, undo},
        {f4, show_palette},    {f6, replace_colour},     {f7, area_fill},
    };
    for (const Entry& entry : table) {
        if (!is_extended(ed, entry.key)) continue;
        entry.operation(ed);
        return true;
    }
    return false;
}

// In brush mode every digit key paints the cell the marker stood on when
// the key came: for a move that is the cell just left.
void brush_paint(Editor& ed) {
    if (!is_brush_key(ed.key)) return;
    paint_cell(ed.con, ed.saved_x, ed.saved_y);
    ed.undo_ready = 1;
}

void advance_cursor(Editor& ed) {
    if (can_go_right(ed)) {
        ed.cursor_x += cell_size;
    } else if (can_go_down(ed)) {
        ed.cursor_y += cell_size;
        ed.cursor_x = 0;
    }
}

// Enter sets the cursor cell to fg_colour, the space bar clears it.
void set_or_clear_cell(Editor& ed) {
    if (ed.key != console::keys::enter && ed.key != console::keys::space) return;
    take_snapshot(ed);
    if (ed.key == console::keys::space) ed.con.set_foreground_colour(black);
    paint_cell(ed.con, ed.cursor_x, ed.cursor_y);
    ed.undo_ready = 1;
    advance_cursor(ed);
}

// One pass: marker, key, action.
void painting_pass(Editor& ed) {
    draw_cursor_marker(ed);
    if (const std::optional<std::string> arrived = read_next_key_or_arrival(ed)) {
        remove_cursor_marker(ed);
        load_arrived_sprite(ed, *arrived);
        return;
    }
    straight_move_or_brush_switch(ed);
    diagonal_move_or_exit(ed);
    if (is_extended(ed, console::keys::home)) {
        reset_field(ed);  // clears the screen, the marker with it
        return;
    }
    remove_cursor_marker(ed);
    ed.con.set_foreground_colour(ed.fg_colour);
    if (dispatch_function_key(ed)) return;
    if (ed.brush_mode != 0) {
        brush_paint(ed);
    } else {
        set_or_clear_cell(ed);
    }
}

}  // namespace

bool run_until_settled(Editor& ed, void (*action)(Editor&)) {
    for (;;) {
        try {
            action(ed);
            return true;
        } catch (const GiveUp&) {
            return false;
        } catch (const NewInput&) {
            action = load_in_progress(ed) ? load_sprite : save_sprite;
        }
    }
}

void main_loop(Editor& ed) {
    for (;;) run_until_settled(ed, painting_pass);
}

}  // namespace editor
