/*
 * Keeps both forms of a painted cell in step and copies the preview for undo.
 */
#include "editor/field.h"

namespace editor {

void paint_cell(console::Console& con, int x, int y) {
    con.draw_filled_box(x, y, x + cell_size - 1, y + cell_size - 1);
    // Grid position (16, 8) is cell (2, 1), preview pixel (502, 151).
    con.set_pixel(x / cell_size + preview_x, y / cell_size + preview_y);
}

void take_snapshot(console::Console& con, console::Block& undo_block) {
    con.copy_block(preview_x, preview_y, preview_x + sprite::field_columns - 1, preview_y + sprite::field_rows - 1,
                   undo_block);
}

}  // namespace editor
