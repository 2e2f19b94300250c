/*
 * Runs the editor's file dialog on scripted keys and checks what it leaves behind: the text
 * screen, the current directory and the editor's file_name. The tests pass loading or saving as
 * the ext_key, which selects the title the dialog shows. Expected directory lines come from
 * dos_name or from the console's own current directory. The table-driven tests build a new
 * FileSession for each case, because an accepted name can change the directory; one test keeps its
 * session on purpose to see that change in the next dialog.
 */
#include "editor/file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/editor/file_session.h"
#include "tests/support/screen_text.h"

namespace {

using file_tests::Ending;
using file_tests::FileSession;
namespace keys = console::keys;

// ext_key while a load and while a save runs.
const std::string loading(keys::scan_part(keys::f2));
const std::string saving(keys::scan_part(keys::f3));

// The host path of a directory as the console names it: "C:" and backslashes.
std::string dos_name(const std::filesystem::path& host_path) {
    // "/tmp/a" becomes "C:\tmp\a". The path has to be absolute, since its leading slash supplies
    // the backslash after the drive.
    std::string name = "C:" + host_path.string();
    for (char& c : name) {
        if (c == '/') c = '\\';
    }
    return name;
}

// Opens the dialog on an empty name, types the text and accepts it.
void type_into_dialog(FileSession& s, const std::string& ext_key, const std::string& typed) {
    s.backend.keys(FileSession::type_name(typed));
    // A failing ASSERT returns from this helper only; the calling test carries on with its own
    // checks.
    ASSERT_EQ(s.run_dialog(ext_key), Ending::finished) << typed;
}

TEST(FileDialog, ShowsTitleDirectoryAndOfferedNameOnTheTextScreen) {
    struct TitleCase {
        std::string ext_key;
        const char* title;
        int column;
    };
    for (const TitleCase& c : {TitleCase{loading, "Laden", 38}, TitleCase{saving, "Speichern", 36}}) {
        FileSession s;
        // The extension is there to be dropped: the name line checked below offers plain SHIP.
        s.ed().file_name = "SHIP.BAK";
        s.run_dialog(c.ext_key);
        console::Console& con = s.con();
        EXPECT_EQ(con.display_mode(), console::DisplayMode::text) << c.title;
        // The whole row is compared, so stray text beside the title fails too. For "Laden" at
        // column 38 that is 37 blanks, 5 letters and 38 blanks.
        EXPECT_EQ(test_support::screen_row(con, 1),
                  std::string(c.column - 1, ' ') + c.title +
                      std::string(80 - c.column + 1 - std::string(c.title).size(), ' '))
            << c.title;
        const std::string line = "Verzeichnis: " + dos_name(s.directory.path());
        // Columns count from 1, and this centres the line in 80 of them: 16 characters start at
        // column 33. The titles' columns follow the same formula.
        const std::size_t column = (82 - line.size()) / 2;
        EXPECT_EQ(test_support::screen_row(con, 12).substr(column - 1, line.size()), line) << c.title;
        EXPECT_EQ(test_support::screen_row(con, 12).find_first_not_of(' '), column - 1) << c.title;
        // The name field is 24 wide, from column 34 to 57: the four letters of SHIP and 20 fill
        // characters.
        EXPECT_EQ(test_support::screen_row(con, 14).substr(22, 35), "Dateiname: SHIP" + std::string(20, '\xFA'))
            << c.title;
        EXPECT_EQ(test_support::screen_row(con, 14).substr(57), std::string(23, ' ')) << c.title;
    }
}

TEST(FileDialog, TakesTheSnapshotOfTheFieldFirst) {
    FileSession s;
    // Two different colours in opposite corners become the first and last pixel of the snapshot,
    // so a shifted or mirrored copy would show.
    s.paint({{49, 42, 9}, {0, 0, 3}});
    s.run_dialog(saving);
    const console::Block& block = s.ed().undo_block;
    ASSERT_EQ(block.width, sprite::field_columns);
    ASSERT_EQ(block.height, sprite::field_rows);
    EXPECT_EQ(block.pixels.front(), 3);
    EXPECT_EQ(block.pixels.back(), 9);
}

TEST(FileDialog, RootDirectoryLineStartsAtColumn33) {
    FileSession s;
    s.con().change_directory("\\");
    s.run_dialog(loading);
    // The 17th character is a blank, which proves that nothing follows the root's backslash.
    EXPECT_EQ(test_support::screen_row(s.con(), 12).substr(32, 17), "Verzeichnis: C:\\ ");
    EXPECT_EQ(test_support::screen_row(s.con(), 12).find_first_not_of(' '), 32u);
}

// Makes and enters directories below the test directory until the
// directory line has the given length; the names run through the digits, so
// that every position of the line can be told from its neighbours.
void enter_directory_making_line(FileSession& s, std::size_t length) {
    std::filesystem::path host_path = s.directory.path();
    std::string relative;
    char digit = '0';
    while (("Verzeichnis: " + dos_name(host_path)).size() < length) {
        const std::size_t missing = length - ("Verzeichnis: " + dos_name(host_path)).size();
        // Each step adds a backslash and a name. Up to 61 missing characters are closed in one
        // step; from 62 on, a name of 50 takes off 51 and leaves at least 11, enough for another
        // proper name.
        std::string name;
        // A name of at least 2 characters after the "\" so no step is left over.
        const std::size_t name_length = missing <= 61 ? missing - 1 : 50;
        for (std::size_t i = 0; i < name_length; ++i) {
            name += digit;
            digit = digit == '9' ? '0' : static_cast<char>(digit + 1);
        }
        host_path /= name;
        relative += (relative.empty() ? "" : "\\") + name;
    }
    std::filesystem::create_directories(host_path);
    s.con().change_directory(relative);
    // Also catches a test directory whose line is already longer than asked for, in which case the
    // loop above never ran.
    ASSERT_EQ(("Verzeichnis: " + s.con().current_directory()).size(), length);
}

TEST(FileDialog, LongDirectoryLineFillsRows12And13FromTheLeftEdgeAndLosesItsStartBeyond) {
    const std::string name_row = std::string(22, ' ') + "Dateiname: " + std::string(24, '\xFA') +
                                 std::string(23, ' ');
    // 81 is the first length that needs a second row, 160 fills both rows exactly, and 161 is the
    // first that has to be cut.
    for (const std::size_t length : {81u, 160u, 161u, 348u}) {
        FileSession s;
        enter_directory_making_line(s, length);
        s.run_dialog(loading);
        const std::string line = "Verzeichnis: " + s.con().current_directory();
        // Three dots and the last 157 characters make up the 160 places. At length 161 the line
        // loses its first four characters, not one, because the dots need room.
        const std::string shown = length <= 160 ? line : "..." + line.substr(length - 157);
        // Joining the rows checks the break after column 80 together with the text.
        const std::string rows = test_support::screen_row(s.con(), 12) + test_support::screen_row(s.con(), 13);
        EXPECT_EQ(rows, shown + std::string(160 - shown.size(), ' ')) << length;
        EXPECT_EQ(test_support::screen_row(s.con(), 11), std::string(80, ' ')) << length;
        EXPECT_EQ(test_support::screen_row(s.con(), 14), name_row) << length;
        for (int row = 15; row <= 25; ++row) {
            EXPECT_EQ(test_support::screen_row(s.con(), row), std::string(80, ' ')) << length << " row " << row;
        }
    }
}

TEST(FileDialog, TypedDriveAndDirectoryBecomeCurrentAndLeaveTheBareName) {
    struct TypedCase {
        const char* typed;
        std::string directory;  // relative to the test directory, "/" for the root
        const char* name;
    };
    // The part up to the last backslash or the drive's colon is taken off the name. The typed case
    // survives in the name, while a directory is found regardless of case and reported as it is
    // spelled on disk.
    const std::vector<TypedCase> cases = {
        {"SHIP", "", "SHIP"},
        {"C:SHIP", "", "SHIP"},
        {"c:ship", "", "ship"},
        {"\\SHIP", "/", "SHIP"},
        {"C:\\TMP\\SHIP", "/tmp", "SHIP"},
        {"..\\SHIP", "..", "SHIP"},
        {"SPRITES\\", "SPRITES", ""},
        {"sprites\\SHIP", "SPRITES", "SHIP"},
        {"SUB\\NEW\\SHIP", "SUB/NEW", "SHIP"},
        {"SUB\\NEW\\..\\SHIP", "SUB", "SHIP"},
        {"", "", ""},
    };
    for (const TypedCase& c : cases) {
        FileSession s;
        std::filesystem::create_directories(s.directory.path() / "SUB" / "NEW");
        std::filesystem::create_directory(s.directory.path() / "SPRITES");
        type_into_dialog(s, saving, c.typed);
        std::filesystem::path expected = s.directory.path();
        // These two are absolute and replace the test directory; the other entries are applied to
        // it.
        if (c.directory == "/" || c.directory == "/tmp") {
            expected = c.directory;
        } else if (c.directory == "..") {
            expected = expected.parent_path();
        } else if (!c.directory.empty()) {
            expected /= c.directory;
        }
        std::string expected_name = dos_name(expected);
        if (c.directory == "/") expected_name = "C:\\";
        EXPECT_EQ(s.con().current_directory(), expected_name) << c.typed;
        EXPECT_EQ(s.ed().file_name, c.name) << c.typed;
        EXPECT_EQ(s.con().display_mode(), console::DisplayMode::text) << c.typed;
    }
}

TEST(FileDialog, NextDialogShowsTheChangedDirectory) {
    FileSession s;
    std::filesystem::create_directory(s.directory.path() / "SPRITES");
    type_into_dialog(s, saving, "SPRITES\\SHIP");
    // An accepted dialog leaves the text screen up, so graphics mode is set again before the
    // second one opens.
    s.con().set_display_mode(console::DisplayMode::graphics, 0);
    s.run_dialog(saving);
    const std::string line = "Verzeichnis: " + dos_name(s.directory.path() / "SPRITES");
    EXPECT_NE(test_support::screen_row(s.con(), 12).find(line), std::string::npos);
    EXPECT_EQ(test_support::screen_row(s.con(), 14).substr(22, 15), "Dateiname: SHIP");
}

TEST(FileDialog, FailedChangeKeepsTheTextBeingSplitForCorrection) {
    struct FailCase {
        std::string typed;
        std::string offered_again;  // a drive changed before a failing directory stays changed
    };
    // The drive is split off and changed first. Q: fails at once and the text stays whole; C:
    // succeeds and is gone from the text by the time NODIR fails.
    for (const FailCase& c : {FailCase{"Q:SHIP", "Q:SHIP"}, FailCase{"NODIR\\SHIP", "NODIR\\SHIP"},
                              FailCase{"C:NODIR\\SHIP", "NODIR\\SHIP"}}) {
        FileSession s;
        // "1" asks for a new input: the dialog offers the text again.
        std::vector<std::string> keys = FileSession::type_name(c.typed);
        keys.push_back("1");
        // The local vector hides the namespace alias of the same name, but a name before "::" is
        // looked up among namespaces and types only, so keys::f2 still means the key. The script
        // running out here shows that the dialog was waiting for input again.
        EXPECT_EQ(s.run(keys::f2, keys), Ending::script_ended) << c.typed;
        EXPECT_EQ(s.con().display_mode(), console::DisplayMode::text) << c.typed;
        EXPECT_EQ(s.ed().file_name, c.offered_again) << c.typed;
        EXPECT_EQ(test_support::screen_row(s.con(), 14).substr(22, 11 + c.offered_again.size()),
                  "Dateiname: " + c.offered_again)
            << c.typed;
        EXPECT_EQ(s.con().current_directory(), dos_name(s.directory.path())) << c.typed;
    }
}

}  // namespace
