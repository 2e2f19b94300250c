#include "editor/help.h"

#include <string>

#include "console/keys.h"
#include "editor/help_texts.h"
#include "editor/layout.h"

namespace editor {

namespace {

constexpr int text_column = 3;
constexpr double typing_tone_hz = 50;
constexpr double typing_tone_ticks = 0.2;
constexpr double typing_pause_seconds = 0.03;

// Types one line character by character with the block running ahead;
// the space bar read between characters sets skip.
void type_line(console::Console& con, int row, std::string_view text, bool& skip) {
    for (std::size_t p = 0; p < text.size(); ++p) {
        con.set_foreground_colour(yellow);
        con.place_text_cursor(row, text_column + static_cast<int>(p));
        con.print_text(text.substr(p, 1));
        con.set_foreground_colour(white);
        con.print_text(std::string(1, block_sign));
        con.end_line();
        if (skip) continue;
        con.tone(typing_tone_hz, typing_tone_ticks);
        con.delay(typing_pause_seconds);
        // Any other key, Esc included, is read and dropped.
        if (con.read_key() == console::keys::space) skip = true;
    }
    con.place_text_cursor(row, text_column + static_cast<int>(text.size()));
    con.print_text(" ");
    con.end_line();
}

void wait_for_escape(console::Console& con) {
    while (con.read_key() != console::keys::escape) {
    }
}

}  // namespace

void show_help(Editor& ed) {
    console::Console& con = ed.con;
    con.select_pages(scratch_page);
    con.clear_screen();
    bool skip = false;
    int row = help_first_row;
    for (std::string_view text : help_texts) type_line(con, row++, text, skip);
    wait_for_escape(con);
    con.select_pages(editor_page);
}

}  // namespace editor
