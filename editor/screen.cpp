/*
 * Draws the editor page and keeps its two pictures of the sprite in step: the preview has one
 * pixel for each cell, and the grid is redrawn from it as boxes. The undo snapshot covers the
 * preview alone, so the grid has to be rebuilt after it is put back. capture_glyphs has to run
 * before the bar is first drawn, because the bar is a block copied from the screen.
 */
#include "editor/screen.h"

#include <string>

#include "editor/field.h"
#include "editor/layout.h"
#include "editor/load_save.h"

namespace editor {

namespace {

void draw_bar_and_title(Editor& ed) {
    ed.con.put_block(bar_x, 0, ed.bar_block);
    ed.con.set_foreground_colour(white);
    ed.con.place_text_cursor(title_row, title_column);
    ed.con.print_text(title_text);
    ed.con.end_line();
}

}  // namespace

void capture_glyphs(Editor& ed) {
    console::Console& con = ed.con;
    for (int row = 1; row <= machine::text_rows; ++row) {
        con.place_text_cursor(row, 1);
        con.print_text(std::string(1, double_bar_sign));
    }
    con.copy_block(0, 0, bar_width - 1, bar_height - 1, ed.bar_block);
    // The shade sign overprints the top of the bar, so the bar must already be in bar_block.
    con.place_text_cursor(1, 1);
    con.print_text(std::string(1, shade_sign));
    con.end_line();
    for (int i = 0; i < marker_size; ++i) {
        for (int j = 0; j < marker_size; ++j) ed.cursor_pattern[i][j] = con.read_pixel(i, j);
    }
}

void editor_setup(Editor& ed) {
    ed.con.clear_screen();
    draw_bar_and_title(ed);
    // A load paints the file's cells onto the cleared field before the reset.
    if (load_in_progress(ed)) read_sprite_file(ed);
    editor_reset(ed);
}

void editor_reset(Editor& ed) {
    ed.fg_colour = white;
    ed.cursor_x = 0;
    ed.cursor_y = 0;
    ed.saved_x = 0;
    ed.saved_y = 0;
    ed.brush_mode = 0;
    ed.corner_toggle = 0;
}

void rebuild_grid(Editor& ed) {
    using namespace sprite;
    console::Console& con = ed.con;
    for (int row = 0; row < field_rows; ++row) {
        for (int column = 0; column < field_columns; ++column) {
            const int colour = con.read_pixel(preview_x + column, preview_y + row);
            const int x = column * cell_size;
            const int y = row * cell_size;
            // Column 3, row 2 with cells of 8 pixels gives the box from (24, 16) to (31, 23); the
            // - 1 keeps it off its neighbours.
            con.draw_filled_box(x, y, x + cell_size - 1, y + cell_size - 1, colour);
        }
    }
}

void refresh_view(Editor& ed) {
    draw_bar_and_title(ed);
    ed.undo_ready = 0;
    rebuild_grid(ed);
}

void restore_snapshot(Editor& ed) {
    ed.con.set_display_mode(console::DisplayMode::graphics, 0);
    // The preview goes back first, since refresh_view reads its pixels. It also clears undo_ready,
    // so a second F8 in a row does nothing.
    ed.con.put_block(preview_x, preview_y, ed.undo_block);
    refresh_view(ed);
}

void take_snapshot(Editor& ed) { take_snapshot(ed.con, ed.undo_block); }

}  // namespace editor
