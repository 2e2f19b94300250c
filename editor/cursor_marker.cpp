/*
 * Draws the marker over a cell and takes it off again. The cell is saved before its pixels change,
 * so a second draw on the same cell without a removal would save the marker itself.
 */
#include "editor/cursor_marker.h"

#include "editor/layout.h"

namespace editor {

void draw_cursor_marker(Editor& ed) {
    console::Console& con = ed.con;
    const int x = ed.cursor_x;
    const int y = ed.cursor_y;
    con.copy_block(x, y, x + marker_size - 1, y + marker_size - 1, ed.cursor_save);
    for (int i = 0; i < marker_size; ++i) {
        for (int j = 0; j < marker_size; ++j) {
            if (ed.cursor_pattern[i][j] == 0) continue;
            con.set_pixel(x + i, y + j, con.read_pixel(x + i, y + j) == black ? white : black);
        }
    }
    ed.saved_x = x;
    ed.saved_y = y;
}

void remove_cursor_marker(Editor& ed) { ed.con.put_block(ed.saved_x, ed.saved_y, ed.cursor_save); }

}  // namespace editor
