#include "editor/load_save.h"

#include <string>

#include "console/console.h"
#include "editor/extent.h"
#include "editor/file_dialog.h"
#include "editor/layout.h"
#include "editor/screen.h"
#include "sprite/field.h"
#include "sprite/spt_file.h"

namespace editor {
namespace {

const std::string spt_extension = ".SPT";

std::string spt_name(const Editor& ed) { return ed.file_name + spt_extension; }

// The extent rectangle, column by column, each cell read from the preview.
void write_sprite(Editor& ed) {
    console::Console& con = ed.con;
    sprite::write_spt_header(con, ed.extent_right - ed.extent_left, ed.extent_bottom - ed.extent_top);
    for (int x = ed.extent_left; x <= ed.extent_right; ++x) {
        for (int y = ed.extent_top; y <= ed.extent_bottom; ++y) {
            sprite::write_spt_cell(con, con.read_pixel(sprite::preview_x + x, sprite::preview_y + y));
        }
    }
}

bool inside_field(int column, int row) {
    return column < sprite::field_columns && row < sprite::field_rows;
}

}  // namespace

void save_sprite(Editor& ed) {
    if (!compute_extent(ed)) return;
    file_dialog(ed);
    restore_snapshot(ed);
    ed.con.open_file_for_writing(spt_name(ed));
    write_sprite(ed);
    ed.con.close_file();
}

void load_sprite(Editor& ed) {
    file_dialog(ed);
    ed.con.set_display_mode(console::DisplayMode::graphics, editor_page);
    editor_setup(ed);
}

// The file's cells land at the top-left corner of the cleared field. Cells
// of a file larger than the field are read and dropped, so they can never
// paint over the bar, the title or past the preview; negative sizes give no
// cells at all. editor_setup resets the editor state afterwards.
void read_sprite_file(Editor& ed) {
    console::Console& con = ed.con;
    con.open_file_for_reading(spt_name(ed));
    ed.undo_ready = 1;
    const sprite::SptHeader header = sprite::read_spt_header(con);
    const int last_column = header.last_row < 0 ? -1 : header.last_column;
    for (int x = 0; x <= last_column; ++x) {
        for (int y = 0; y <= header.last_row; ++y) {
            const int colour = sprite::read_spt_cell(con);
            if (!inside_field(x, y)) continue;
            con.set_foreground_colour(colour);
            sprite::paint_cell(con, x * sprite::cell_size, y * sprite::cell_size);
        }
    }
    con.close_file();
}

}  // namespace editor
