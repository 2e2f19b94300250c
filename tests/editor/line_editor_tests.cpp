/*
 * Drives the file name field of the save dialog with scripted keys and checks the stored name, the
 * text on the screen and the text cursor. The tests share one path: edit() puts a name into the
 * editor state, queues the keys and runs the dialog, after which the test looks at the session. A
 * script with Enter finishes the edit, while one without it stops inside the line editor, which is
 * how the cursor tests catch the cursor while it is still shown. A new FileSession for each case
 * keeps names and modes from leaking into the next.
 */
#include "editor/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/file_dialog.h"
#include "tests/editor/file_session.h"
#include "tests/support/screen_text.h"

namespace {

using console::keys::backspace;
using console::keys::del;
using console::keys::end;
using console::keys::enter;
using console::keys::home;
using console::keys::insert;
using file_tests::FileSession;
namespace keys = console::keys;

// Screen rows and columns count from 1, so the field covers columns 34 to 57.
constexpr int field_row = 14;
constexpr int field_column = 34;
constexpr int field_length = 24;
// Must stay exactly field_length characters long, because the full-field cases rely on it leaving
// no free position.
const std::string twenty_four = "ABCDEFGHIJKLMNOPQRSTUVWX";

// What the field shows: the text and "·" up to its full width.
std::string field_showing(const std::string& text) {
    // The text may have at most 24 characters. A longer one would wrap the unsigned subtraction
    // and make the string constructor throw. "SHIP" gives four letters and 20 dots (0xFA in code
    // page 437).
    return text + std::string(field_length - text.size(), '\xFA');
}

std::string field_on_screen(console::Console& con) {
    // The column counts from 1 and substr from 0, hence the minus 1.
    return test_support::screen_row(con, field_row).substr(field_column - 1, field_length);
}

// Opens the file name dialog on the offered name and presses the keys.
void edit(FileSession& s, const std::string& offered, const std::vector<std::string>& keys) {
    // The name has to be in place before the dialog runs, since the field is filled from it.
    s.ed().file_name = offered;
    s.backend.keys(keys);
    s.run_dialog(std::string(keys::scan_part(keys::f3)));
}

// One key a character, then Enter.
std::vector<std::string> typed(const std::string& text) {
    std::vector<std::string> keys;
    for (const char c : text) keys.emplace_back(1, c);
    // Without this Enter the script would end inside the editor and the name would not be
    // accepted.
    keys.push_back(enter);
    return keys;
}

struct EditCase {
    const char* name;
    std::string offered;
    std::vector<std::string> keys;
    std::string expected;
};

// Each row is a whole edit, starting in overwrite mode at the first position. For {end,
// cursor_left, backspace, "X"} on SHIP the cursor goes behind P, then onto P; Backspace removes
// the I, giving SHP, and X overwrites the P, giving SHX. The letters S, M, K, R, O and G are also
// the second bytes of Delete, right, left, Insert, End and Home, so they must count as keys only
// after the extended prefix.
TEST(LineEditor, EditsTheNameByTheKeyTable) {
    const std::string up = keys::cursor_up;
    const std::string down = keys::cursor_down;
    const std::vector<EditCase> cases = {
        {"overwrite at the first position", "SHIP", {"B", enter}, "BHIP"},
        {"insert at the first position", "SHIP", {insert, "B", enter}, "BSHIP"},
        {"End then type appends", "SHIP", {end, "X", enter}, "SHIPX"},
        {"Insert twice is overwrite again", "SHIP", {insert, insert, "B", enter}, "BHIP"},
        {"Backspace at the first position", "SHIP", {backspace, enter}, "SHIP"},
        {"Delete after the last character", "SHIP", {end, del, enter}, "SHIP"},
        {"cursor left at the first position", "SHIP", {keys::cursor_left, "A", enter}, "AHIP"},
        {"cursor right after the last character", "SHIP", {end, keys::cursor_right, "X", enter}, "SHIPX"},
        {"cursor right then Delete", "SHIP", {keys::cursor_right, del, enter}, "SIP"},
        {"Backspace deletes left of the cursor", "SHIP", {end, backspace, enter}, "SHI"},
        {"Home goes back to the first position", "SHIP", {end, home, "X", enter}, "XHIP"},
        {"Backspace after an extended key does only the Backspace",
         "SHIP",
         {end, keys::cursor_left, backspace, "X", enter},
         "SHX"},
        {"capital letters that are scan codes are typed", "", {"S", "M", "K", "R", "O", "G", enter}, "SMKROG"},
        {"typing on a full field after End does nothing", twenty_four, {end, "Z", enter}, twenty_four},
        {"all 24 characters are typed into an empty field, a 25th is not", "", typed(twenty_four + "Y"),
         twenty_four},
        {"Backspace on a full field after End deletes the 24th",
         twenty_four,
         {end, backspace, enter},
         twenty_four.substr(0, 23)},
        {"insert on a full field drops the last character",
         twenty_four,
         {insert, "A", enter},
         "A" + twenty_four.substr(0, 23)},
        {"insert in the middle shifts the rest right", "SHIP", {keys::cursor_right, insert, "X", enter}, "SXHIP"},
        {"function keys, up, down, Tab and 0xFF are ignored",
         "SHIP",
         {keys::f1, keys::f12, up, down, "\t", "\xFF", keys::alt_x, enter},
         "SHIP"},
        {"blanks and German letters are typed", "", {"\x84", " ", "\x81", "\xFE", enter}, "\x84 \x81\xFE"},
        {"an offered name shows without its extension", "SHIP.BAK", {enter}, "SHIP"},
    };
    for (const EditCase& c : cases) {
        FileSession s;
        edit(s, c.offered, c.keys);
        EXPECT_EQ(s.ed().file_name, c.expected) << c.name;
        // The stored name and the screen are checked separately, as a shorter result must also be
        // padded with dots again, for example after Backspace.
        EXPECT_EQ(field_on_screen(s.con()), field_showing(c.expected)) << c.name;
        EXPECT_FALSE(s.con().frame().cursor.shown) << c.name << ": cursor hidden after Enter";
    }
}

TEST(LineEditor, CursorStandsAtTheEditPositionInTheModesShape) {
    struct CursorCase {
        const char* name;
        std::vector<std::string> keys;
        int column;
        bool block;
    };
    const std::vector<CursorCase> cases = {
        {"start: first position, underline", {}, field_column, false},
        {"after typing one", {"X"}, field_column + 1, false},
        {"End on SHIP", {end}, field_column + 4, false},
        {"Insert gives the block", {insert}, field_column, true},
        {"Backspace moves back", {end, backspace}, field_column + 3, false},
    };
    for (const CursorCase& c : cases) {
        FileSession s;
        edit(s, "SHIP", c.keys);  // the script ends inside the line editor
        const console::TextCursor cursor = s.con().frame().cursor;
        EXPECT_TRUE(cursor.shown) << c.name;
        EXPECT_EQ(cursor.row, field_row) << c.name;
        EXPECT_EQ(cursor.column, c.column) << c.name;
        EXPECT_EQ(cursor.first_line == 0, c.block) << c.name;
        EXPECT_EQ(cursor.last_line, machine::glyph_height - 1) << c.name;
    }
}

TEST(LineEditor, FullFieldAfterEndPutsTheCursorJustAfterTheField) {
    FileSession s;
    edit(s, twenty_four, {end});
    // Column 34 + 24 = 58, one past the last cell at 57. The cursor may stand there although
    // nothing can be typed.
    EXPECT_EQ(s.con().frame().cursor.column, field_column + field_length);
}

TEST(LineEditor, EscRestoresTheFieldAndKeepsTheHalfEditedName) {
    FileSession s;
    s.paint({{3, 4, 12}, {0, 0, 15}});
    // Set beforehand so that the later check for 0 shows that even an abandoned dialog makes undo
    // unavailable.
    s.ed().undo_ready = 1;
    EXPECT_EQ(s.run(keys::f3, {"S", "H", ".", "X", keys::escape}), file_tests::Ending::gave_up);
    console::Console& con = s.con();
    EXPECT_EQ(con.display_mode(), console::DisplayMode::graphics);
    EXPECT_EQ(con.active_page(), 0);
    EXPECT_EQ(con.visible_page(), 0);
    EXPECT_EQ(s.cell(3, 4), 12);
    EXPECT_EQ(s.grid_cell(3, 4), 12);
    EXPECT_EQ(s.cell(0, 0), 15);
    EXPECT_EQ(s.ed().undo_ready, 0);
    // Esc drops the save but not the typing, so the extension is still in the stored name here. It
    // is cut only when the name is offered again.
    EXPECT_EQ(s.ed().file_name, "SH.X");
    EXPECT_FALSE(con.frame().cursor.shown);
    EXPECT_EQ(s.directory.entry_count(), 0) << "nothing written";

    // The next dialog offers the name cut at its first ".".
    edit(s, s.ed().file_name, {});
    EXPECT_EQ(field_on_screen(con), field_showing("SH"));
}

}  // namespace
