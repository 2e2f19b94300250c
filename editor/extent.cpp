#include "editor/extent.h"

#include <string>

#include "editor/layout.h"
#include "sprite/field.h"

namespace editor {

namespace {

constexpr const char* empty_field_message = "Sprite-Feld ist leer!";
constexpr double message_seconds = 1;
// Start values that every column and row index beats.
constexpr int none_low = sprite::field_columns;
constexpr int none_high = -1;

void report_empty_field(console::Console& con) {
    const std::string message = empty_field_message;
    con.place_text_cursor(message_row, message_column);
    con.set_foreground_colour(red);
    con.print_text(message);
    con.end_line();
    con.delay(message_seconds);
    con.place_text_cursor(message_row, message_column);
    con.print_text(std::string(message.size(), ' '));
}

}  // namespace

bool compute_extent(Editor& ed) {
    using namespace sprite;
    ed.extent_left = none_low;
    ed.extent_top = none_low;
    ed.extent_right = none_high;
    ed.extent_bottom = none_high;
    for (int column = 0; column < field_columns; ++column) {
        for (int row = 0; row < field_rows; ++row) {
            if (ed.con.read_pixel(preview_x + column, preview_y + row) == 0) continue;
            if (ed.extent_left > column) ed.extent_left = column;
            if (ed.extent_top > row) ed.extent_top = row;
            if (ed.extent_right < column) ed.extent_right = column;
            if (ed.extent_bottom < row) ed.extent_bottom = row;
        }
    }
    if (ed.extent_right != none_high) return true;
    report_empty_field(ed.con);
    return false;
}

}  // namespace editor
