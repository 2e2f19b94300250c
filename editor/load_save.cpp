#include "editor/load_save.h"

#include <string>

#include "console/console.h"
#include "console/console_records.h"
#include "console/keys.h"
#include "editor/extent.h"
#include "editor/field.h"
#include "editor/file_dialog.h"
#include "editor/layout.h"
#include "editor/screen.h"
#include "sprite/spt_file.h"

namespace editor {
namespace {

const std::string spt_extension = ".SPT";

std::string spt_name(const Editor& ed) { return ed.file_name + spt_extension; }

// The extent rectangle, each cell read from the preview.
void write_sprite(Editor& ed) {
    console::Console& con = ed.con;
    console::ConsoleRecords file(con);
    const sprite::Extent extent{ed.extent_left, ed.extent_top, ed.extent_right, ed.extent_bottom};
    sprite::write_spt(file, extent,
                      [&con](int column, int row) { return con.read_pixel(preview_x + column, preview_y + row); });
}

bool inside_field(int column, int row) { return column < sprite::field_columns && row < sprite::field_rows; }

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

void load_arrived_sprite(Editor& ed, const std::string& name) {
    ed.key = console::keys::f2;
    ed.ext_key = console::keys::scan_part(console::keys::f2);
    take_snapshot(ed);
    ed.file_name = name;
    enter_typed_path(ed);
    ed.file_name = ed.file_name.substr(0, ed.file_name.find('.'));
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
    console::ConsoleRecords file(con);
    sprite::read_spt(
        file, [](const sprite::SptHeader&) {},
        [&con](int column, int row, int colour) {
            if (!inside_field(column, row)) return;
            con.set_foreground_colour(colour);
            paint_cell(con, column * cell_size, row * cell_size);
        });
    con.close_file();
}

}  // namespace editor
