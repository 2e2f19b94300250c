#include "editor/area_fill.h"

#include "editor/field.h"
#include "editor/layout.h"
#include "editor/screen.h"

namespace editor {

namespace {

// A one-pixel frame right around the preview; drawn in the border colour it
// keeps the fill inside the field.
constexpr int frame_left = preview_x - 1;
constexpr int frame_top = preview_y - 1;
constexpr int frame_right = preview_x + sprite::field_columns;
constexpr int frame_bottom = preview_y + sprite::field_rows;

}  // namespace

void area_fill(Editor& ed) {
    using namespace sprite;
    console::Console& con = ed.con;
    take_snapshot(ed);
    con.draw_box(frame_left, frame_top, frame_right, frame_bottom);
    // Paint and border colour are both the foreground colour, fg_colour.
    con.flood_fill(preview_x + ed.cursor_x / cell_size, preview_y + ed.cursor_y / cell_size);
    con.draw_box(frame_left, frame_top, frame_right, frame_bottom, black);
    rebuild_grid(ed);
    ed.undo_ready = 1;
}

}  // namespace editor
