#include "editor/field.h"
#include "editor/screen.h"
#include "editor/whole_sprite.h"

namespace editor {

// Works on an empty field too: then every cell takes fg_colour.
void replace_colour(Editor& ed) {
    using namespace sprite;
    console::Console& con = ed.con;
    take_snapshot(ed);
    const int target = con.read_pixel(ed.cursor_x, ed.cursor_y);
    for (int column = 0; column < field_columns; ++column) {
        for (int row = 0; row < field_rows; ++row) {
            if (con.read_pixel(preview_x + column, preview_y + row) != target) continue;
            paint_cell(con, column * cell_size, row * cell_size);
        }
    }
    ed.undo_ready = 1;
}

}  // namespace editor
