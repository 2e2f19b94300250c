// Centring and moving to a corner: the extent rectangle is lifted into
// undo_block, the screen cleared and the rectangle put down elsewhere. This
// spends the undo snapshot, so refresh_view leaves undo unavailable.

#include "editor/extent.h"
#include "editor/field.h"
#include "editor/screen.h"
#include "editor/whole_sprite.h"

namespace editor {

namespace {

constexpr int last_column = sprite::field_columns - 1;  // 49
constexpr int last_row = sprite::field_rows - 1;        // 42

void lift_extent(Editor& ed) {
    using namespace sprite;
    ed.con.copy_block(preview_x + ed.extent_left, preview_y + ed.extent_top, preview_x + ed.extent_right,
                      preview_y + ed.extent_bottom, ed.undo_block);
}

// Free columns and rows around the extent.
int spare_columns(const Editor& ed) { return last_column - (ed.extent_right - ed.extent_left); }
int spare_rows(const Editor& ed) { return last_row - (ed.extent_bottom - ed.extent_top); }

void put_extent_at(Editor& ed, int column, int row) {
    ed.con.clear_screen();
    ed.con.put_block(preview_x + column, preview_y + row, ed.undo_block);
    refresh_view(ed);
    // Brush painting makes undo available again without a snapshot of its
    // own; F8 would then paste the scratch rectangle over the field. The
    // brush's strokes from here on are taken back to the moved field.
    if (ed.brush_mode == 1) take_snapshot(ed);
}

}  // namespace

void centre_sprite(Editor& ed) {
    if (!compute_extent(ed)) return;
    lift_extent(ed);
    // The spare counts are never negative, so halving rounds down; an odd
    // spare column or row ends up right of or below the sprite.
    put_extent_at(ed, spare_columns(ed) / 2, spare_rows(ed) / 2);
}

void move_to_corner(Editor& ed) {
    if (!compute_extent(ed)) return;
    lift_extent(ed);
    ed.corner_toggle = 1 - ed.corner_toggle;
    put_extent_at(ed, spare_columns(ed) * ed.corner_toggle, spare_rows(ed) * ed.corner_toggle);
}

}  // namespace editor
