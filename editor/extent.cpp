/*
 * Finds the used part of the field from the preview pixels and leaves its limits in the editor
 * state for the caller. When no cell is set, it stores limits that enclose nothing, shows a
 * message for a moment and returns false.
 */
#include "editor/extent.h"

#include <optional>
#include <string>

#include "editor/field.h"
#include "editor/layout.h"
#include "sprite/extent.h"

namespace editor {

namespace {

constexpr const char* empty_field_message = "Sprite-Feld ist leer!";
constexpr double message_seconds = 1;
// What the extent holds after a scan of an empty field.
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
    // Overwrites the message with as many spaces as it has characters, so changing the text needs
    // no change here.
    con.print_text(std::string(message.size(), ' '));
}

}  // namespace

bool compute_extent(Editor& ed) {
    using namespace sprite;
    console::Console& con = ed.con;
    const std::optional<Extent> extent = find_extent(field_columns, field_rows, [&con](int column, int row) {
        return con.read_pixel(preview_x + column, preview_y + row);
    });
    if (extent) {
        ed.extent_left = extent->left;
        ed.extent_top = extent->top;
        ed.extent_right = extent->right;
        ed.extent_bottom = extent->bottom;
        return true;
    }
    // Left lies above right here (50 and -1), so a loop from left to right would not run at all.
    ed.extent_left = none_low;
    ed.extent_top = none_low;
    ed.extent_right = none_high;
    ed.extent_bottom = none_high;
    report_empty_field(con);
    return false;
}

}  // namespace editor
