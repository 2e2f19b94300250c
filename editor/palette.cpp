/*
 * Draws the sixteen colours and the current one on the scratch page, then reads a two-digit number
 * straight into ed.fg_colour. The drawing and the entry share the layout constants, so that the
 * typed digits land on the dashes of the prompt. Going back to the editor page is enough to show
 * the field again, since none of the drawing is done there.
 */
#include "editor/palette.h"

#include <string>

#include "console/keys.h"
#include "editor/layout.h"

namespace editor {

namespace {

constexpr int heading_row = 3;
constexpr int heading_column = 34;
constexpr int swatch_column = 32;
constexpr int current_row = 14;
constexpr int current_column = 38;
constexpr int choice_row = 16;
constexpr int choice_column = 38;
// "Auswahl: " is 9 characters from column 38, so its first dash stands at 38 + 9 = 47. A change to
// the prompt or to choice_column has to be followed here.
constexpr int choice_digits_column = 47;
// The outline of the character cell at row 14, column 47: a black block
// would not show, so colour 0 is drawn as this grey box.
constexpr int black_swatch_left = 368;
// With cells 8 pixels wide and 14 high, (47 - 1) * 8 = 368 and (14 - 1) * 14 = 182.
constexpr int black_swatch_top = 182;
constexpr int black_swatch_right = 375;
constexpr int black_swatch_bottom = 195;

constexpr double show_choice_seconds = 0.5;

// Good for 0 to 99 only: 7 gives "07", 15 gives "15".
std::string two_digits(int number) {
    return std::string(1, static_cast<char>('0' + number / 10)) + static_cast<char>('0' + number % 10);
}

void draw_swatches(console::Console& con) {
    const std::string heading = "Farbpalette";
    con.set_foreground_colour(light_grey);
    con.place_text_cursor(heading_row, heading_column);
    con.print_text(heading);
    con.end_line();
    con.tab_to_column(heading_column);
    con.print_text(std::string(heading.size(), line_sign));
    con.end_line();
    con.end_line();
    for (int colour = 0; colour < machine::colour_count; ++colour) {
        con.set_foreground_colour(light_grey);
        con.tab_to_column(swatch_column);
        con.print_text(two_digits(colour) + "=");
        con.set_foreground_colour(colour);
        con.print_text(std::string(1, block_sign));
        con.end_line();
    }
}

void draw_current_colour(console::Console& con, int fg_colour) {
    con.set_foreground_colour(light_grey);
    con.place_text_cursor(current_row, current_column);
    con.print_text("Aktuell: ");
    // The box needs no colour of its own, because light grey is still set from the label. The
    // other branch has to set it back for the prompt below.
    if (fg_colour == black) {
        con.draw_box(black_swatch_left, black_swatch_top, black_swatch_right, black_swatch_bottom);
    } else {
        con.set_foreground_colour(fg_colour);
        con.print_text(std::string(1, block_sign));
        con.end_line();
        con.set_foreground_colour(light_grey);
    }
    con.place_text_cursor(choice_row, choice_column);
    con.print_text("Auswahl: --");
    con.end_line();
}

// Whether key may extend the entry: a digit, the first one "0" or "1",
// after a "1" only "0" to "5".
bool accepts(const std::string& entry, const std::string& key) {
    // Compared as strings: an empty key, or an extended key with its leading zero byte, falls
    // below "0" and is refused.
    if (key > "9" || key < "0") return false;
    if (entry.empty() && key > "1") return false;
    if (!entry.empty() && entry[0] == '1' && key > "5") return false;
    return true;
}

// Reads keys until two digits make a colour number; nothing on Esc.
bool read_colour(console::Console& con, int& colour) {
    std::string entry;
    while (entry.size() < 2) {
        const std::string key = con.read_key();
        if (key == console::keys::escape) return false;
        if (!accepts(entry, key)) continue;
        entry += key;
        // The whole entry is printed again from its first digit; after one digit the second dash
        // is still on the screen.
        con.place_text_cursor(choice_row, choice_digits_column);
        con.print_text(entry);
        con.end_line();
    }
    // Written only when both digits are in, so Esc after the first leaves the caller's colour
    // alone. "12" gives 1 * 10 + 2 = 12.
    colour = (entry[0] - '0') * 10 + (entry[1] - '0');
    return true;
}

}  // namespace

void show_palette(Editor& ed) {
    console::Console& con = ed.con;
    con.select_pages(scratch_page);
    con.clear_screen();
    draw_swatches(con);
    draw_current_colour(con, ed.fg_colour);
    // The pause lets the second digit be seen before the page changes; Esc goes back at once.
    if (read_colour(con, ed.fg_colour)) con.delay(show_choice_seconds);
    con.select_pages(editor_page);
}

}  // namespace editor
