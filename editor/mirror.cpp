// The mirrors write only the preview while they read the grid, which still
// shows the unmirrored sprite; rebuild_grid then brings the grid into line.

#include "editor/extent.h"
#include "editor/field.h"
#include "editor/screen.h"
#include "editor/whole_sprite.h"

namespace editor {

namespace {

enum class Axis { horizontal, vertical };

void mirror(Editor& ed, Axis axis) {
    using namespace sprite;
    if (!compute_extent(ed)) return;
    take_snapshot(ed);
    console::Console& con = ed.con;
    for (int i = 0; i <= ed.extent_right - ed.extent_left; ++i) {
        for (int j = 0; j <= ed.extent_bottom - ed.extent_top; ++j) {
            const int colour = con.read_pixel(cell_size * (ed.extent_left + i), cell_size * (ed.extent_top + j));
            const int column = axis == Axis::horizontal ? ed.extent_right - i : ed.extent_left + i;
            const int row = axis == Axis::horizontal ? ed.extent_top + j : ed.extent_bottom - j;
            con.set_pixel(preview_x + column, preview_y + row, colour);
        }
    }
    rebuild_grid(ed);
    ed.undo_ready = 1;
}

}  // namespace

void mirror_horizontal(Editor& ed) { mirror(ed, Axis::horizontal); }
void mirror_vertical(Editor& ed) { mirror(ed, Axis::vertical); }

}  // namespace editor
