/*
 * Drives whole load and save operations into failure and checks the error page, the three ways off
 * it (1 for new input, 2 for repeat, Esc to give up) and the state left behind. One table of
 * conditions feeds three of the tests: a case arranges its fault in a fresh session, the session
 * types the name and runs the operation, and the shared checks then read the screen, the tones,
 * the field and the directory. Faults must be arranged before the console is first used, because
 * that use starts the session. The later tests cover faults that pass, a failure inside the
 * dialog, and the mapping from condition to cause text.
 */
#include "editor/file_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/editor/file_session.h"
#include "tests/support/screen_text.h"

namespace {

using file_tests::Ending;
using file_tests::FileSession;
using host::HostCall;
namespace keys = console::keys;

// The texts hold one byte per character, with umlauts as escapes such as \x81, so size() is also
// the width on the screen. The column arithmetic in expect_error_page depends on that.
const std::string not_found = "Datei nicht gefunden";
const std::string protected_file = "Datei gesch\x81tzt";
const std::string not_ready = "Laufwerk nicht bereit";
const std::string disk_full = "Datentr\x84ger ist voll";
// Deliberately not sprite text, so a file that a save has overwritten cannot be mistaken for the
// old one.
const std::string old_contents = "OLD FILE\r\n";
// Column 2, row 3, colour 4: three different numbers, so a mix-up of column and row shows up.
const file_tests::Cell painted = {2, 3, 4};
// What a save of that single cell writes. The first line holds the last column and last row
// counted from 0, after the empty margin is cut off, hence 0,0. A cell's character is its colour
// plus 32: colour 4 gives 36, which is '$'.
const std::string painted_file = "0,0\r\n$\r\n";

// The two file operations and the title of their file name dialog.
struct Operation {
    // Also tells a save from a load in expect_old_file_intact.
    std::string function_key;
    std::string dialog_title;
};
const Operation load = {keys::f2, "Laden"};
const Operation save = {keys::f3, "Speichern"};

struct ConditionCase {
    const char* name;
    Operation operation;
    std::string typed;
    // Runs before the console exists. It must hold a callable, since calling an empty
    // std::function throws; cases without preparation use nothing().
    std::function<void(FileSession&)> arrange;
    std::string cause;
    // First column, counted from 1, of the centred line "Ursache: " plus cause. With a cause of 20
    // characters the line has 29, (80 - 29) / 2 gives 25 blanks, so it starts in column 26. An
    // empty cause leaves 9 characters and starts in column 36.
    int cause_column;
};

void nothing(FileSession&) {}

const std::vector<ConditionCase>& condition_cases() {
    // The three malformed files fail at different points. "1,1" announces four cells but only two
    // follow; "0,1" announces two, and the second is an empty line or '0', whose code 48 stands
    // for colour 16. They all end in an empty cause text.
    static const std::vector<ConditionCase> cases = {
        // Real host errors
        {"load of a missing file", load, "NOPE", nothing, not_found, 26},
        {"save into a missing directory", save, "NODIR\\SHIP", nothing, not_found, 26},
        {"load from a drive other than C:", load, "Q:SHIP", nothing, not_found, 26},
        {"save onto a directory", save, "SHIP",
         [](FileSession& s) { std::filesystem::create_directory(s.directory.path() / "SHIP.SPT"); },
         protected_file, 29},
        {"load of a directory", load, "SHIP",
         [](FileSession& s) { std::filesystem::create_directory(s.directory.path() / "SHIP.SPT"); },
         protected_file, 29},
        {"save under a name the host refuses", save, "SH*P", nothing, not_found, 26},
        {"load of a file that ends too early", load, "SHIP",
         [](FileSession& s) { s.directory.write("SHIP.SPT", "1,1\r\n!\r\n!\r\n"); }, "", 36},
        {"load of an empty cell line", load, "SHIP",
         [](FileSession& s) { s.directory.write("SHIP.SPT", "0,1\r\n!\r\n\r\n"); }, "", 36},
        {"load of a cell character beyond colour 15", load, "SHIP",
         [](FileSession& s) { s.directory.write("SHIP.SPT", "0,1\r\n!\r\n0\r\n"); }, "", 36},
        // Injected host errors
        {"save onto a read-only file", save, "SHIP",
         [](FileSession& s) {
             s.directory.write("SHIP.SPT", old_contents);
             // No repeat count is passed here, unlike in the transient cases below, so the fault
             // is still there when the user presses 2.
             s.faulty.fail(HostCall::may_write, "SHIP.SPT", EACCES);
         },
         protected_file, 29},
        {"save onto a full disk", save, "SHIP",
         [](FileSession& s) {
             s.directory.write("SHIP.SPT", old_contents);
             s.faulty.fail(HostCall::write, "SHIP.SPT", ENOSPC);
         },
         disk_full, 26},
        {"save to a drive without a medium", save, "SHIP",
         [](FileSession& s) { s.faulty.fail(HostCall::stat, "SHIP", ENOMEDIUM); }, not_ready, 26},
        {"load from a drive without a medium", load, "SHIP",
         [](FileSession& s) {
             // A loadable file is present, so the error page can only come from the injected
             // fault.
             s.directory.write("SHIP.SPT", painted_file);
             s.faulty.fail(HostCall::stat, "SHIP", ENOMEDIUM);
         },
         not_ready, 26},
        {"load from a damaged disk", load, "SHIP",
         [](FileSession& s) {
             s.directory.write("SHIP.SPT", painted_file);
             s.faulty.fail(HostCall::read, "SHIP.SPT", EIO);
         },
         "", 36},
    };
    return cases;
}

// Prepares the case and runs its operation up to the error page; the keys
// that follow are pressed there.
Ending run_to_error_page(FileSession& s, const ConditionCase& c, const std::vector<std::string>& then) {
    // Has to come before paint(), which starts the console.
    c.arrange(s);
    s.paint({painted});
    // Set by hand so that the check for 0 in expect_painting_mode proves a reset even after a
    // save.
    s.ed().undo_ready = 1;
    // The typed name already includes the key that accepts it, so everything appended from then on
    // reaches the error page.
    std::vector<std::string> keys = FileSession::type_name(c.typed);
    keys.insert(keys.end(), then.begin(), then.end());
    return s.run(c.operation.function_key, keys);
}

void expect_error_page(FileSession& s, const ConditionCase& c, const std::string& label) {
    console::Console& con = s.con();
    // Fatal, because the row and pixel checks below presume the graphics page. It leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(con.display_mode(), console::DisplayMode::graphics) << label;
    EXPECT_EQ(con.active_page(), 1) << label;
    EXPECT_EQ(con.visible_page(), 1) << label;
    const std::string cause_line = "Ursache: " + c.cause;
    const std::string blank(80, ' ');
    EXPECT_EQ(test_support::screen_row(con, 1), blank.substr(0, 37) + "Fehler" + blank.substr(0, 37)) << label;
    // Pads to the full 80 columns: with column 26 and a line of 29 characters that is 25 + 29 +
    // 26.
    EXPECT_EQ(test_support::screen_row(con, 13), blank.substr(0, c.cause_column - 1) + cause_line +
                                                     blank.substr(0, 81 - c.cause_column - cause_line.size()))
        << label;
    EXPECT_EQ(test_support::screen_row(con, 25),
              blank.substr(0, 23) + "Neue Eingabe <1>  Wiederholen <2>" + blank.substr(0, 24))
        << label;
    for (int row = 2; row <= 24; ++row) {
        if (row != 13) {
            EXPECT_EQ(test_support::screen_row(con, row), blank) << label << ", row " << row;
        }
    }
    const console::Page& page = con.page(1);
    // Colour 7 occurs and nothing brighter does, which rules out leftovers in a higher colour.
    EXPECT_EQ(*std::max_element(page.pixels.begin(), page.pixels.end()), 7) << label << ": light grey";
    // Fatal, since back() on an empty list is undefined. The last tone is the one compared, so the
    // check also holds after a repeat has sounded a second one.
    ASSERT_FALSE(s.backend.tones().empty()) << label;
    EXPECT_EQ(s.backend.tones().back().frequency, 1200) << label;
    EXPECT_DOUBLE_EQ(s.backend.tones().back().seconds, 2 / machine::ticks_per_second) << label;
}

// Back in painting mode with the field from before the operation.
void expect_painting_mode(FileSession& s, const std::string& label) {
    console::Console& con = s.con();
    EXPECT_EQ(con.display_mode(), console::DisplayMode::graphics) << label;
    EXPECT_EQ(con.active_page(), 0) << label;
    EXPECT_EQ(con.visible_page(), 0) << label;
    // Looks at both pictures of the field, the small preview and the enlarged grid. After a failed
    // load this shows that the cells already read are gone and the painted one is back. The
    // assertions are fatal, so the first wrong cell ends the helper instead of reporting hundreds.
    for (int row = 0; row < sprite::field_rows; ++row) {
        for (int column = 0; column < sprite::field_columns; ++column) {
            const int expected = column == painted.column && row == painted.row ? painted.colour : 0;
            ASSERT_EQ(s.cell(column, row), expected) << label << ": column " << column << ", row " << row;
            ASSERT_EQ(s.grid_cell(column, row), expected) << label << ": grid " << column << ", " << row;
        }
    }
    EXPECT_EQ(s.ed().undo_ready, 0) << label;
    EXPECT_FALSE(con.file_open()) << label;
}

// A failed save leaves the old file as it was and, once the user has left
// the error page, nothing else behind.
void expect_old_file_intact(FileSession& s, const ConditionCase& c, const std::string& label, bool left = true) {
    if (c.operation.function_key != save.function_key) return;
    const std::filesystem::path old = s.directory.path() / "SHIP.SPT";
    // False where the case has no such file or has a directory of that name. A file that a failed
    // save created there by mistake would be compared too, and would fail.
    if (std::filesystem::is_regular_file(old)) {
        EXPECT_EQ(s.directory.read("SHIP.SPT"), old_contents) << label;
    }
    if (left) {
        // One entry is the old file or the directory that the case made; cases without either
        // leave none.
        EXPECT_LE(s.directory.entry_count(), 1) << label << ": no unfinished file left";
    }
}

TEST(FileError, EveryConditionShowsItsCauseAndEscGivesUp) {
    for (const ConditionCase& c : condition_cases()) {
        FileSession s;
        EXPECT_EQ(run_to_error_page(s, c, {}), Ending::script_ended) << c.name;
        expect_error_page(s, c, c.name);

        FileSession esc;
        const std::string label = std::string(c.name) + ", Esc";
        // The extended key made from '1' must not pass for the plain 1, which would start new
        // input. Only Esc ends the wait, and the operation then settles as given up.
        EXPECT_EQ(run_to_error_page(esc, c, {"x", "3", keys::f1, keys::extended('1'), keys::escape}),
                  Ending::gave_up)
            << label;
        expect_painting_mode(esc, label);
        expect_old_file_intact(esc, c, label);
        // A page drawn again would have sounded a second tone.
        EXPECT_EQ(esc.backend.tones().size(), 1u) << label << ": other keys change nothing";
    }
}

TEST(FileError, NewInputRestartsTheOperationWithTheNameAsLeft) {
    for (const ConditionCase& c : condition_cases()) {
        FileSession s;
        const std::string label = std::string(c.name) + ", 1";
        // The script runs out in the reopened dialog, which is the state examined below.
        EXPECT_EQ(run_to_error_page(s, c, {"1"}), Ending::script_ended) << label;
        console::Console& con = s.con();
        ASSERT_EQ(con.display_mode(), console::DisplayMode::text) << label;
        EXPECT_NE(test_support::screen_row(con, 1).find(c.operation.dialog_title), std::string::npos) << label;
        // Index 22 is column 23, and "Dateiname: " takes 11 characters. The name is compared with
        // the editor's own, so the row must show whatever the failed attempt left there.
        EXPECT_EQ(test_support::screen_row(con, 14).substr(22, 11 + s.ed().file_name.size()),
                  "Dateiname: " + s.ed().file_name)
            << label;
        EXPECT_FALSE(con.file_open()) << label;
        expect_old_file_intact(s, c, label);
        // The dialog's snapshot is the field from before the operation.
        EXPECT_EQ(s.ed().undo_block.pixels[painted.row * sprite::field_columns + painted.column], painted.colour)
            << label;
    }
}

TEST(FileError, RepeatWithTheCauseStillThereShowsThePageAgain) {
    for (const ConditionCase& c : condition_cases()) {
        FileSession s;
        const std::string label = std::string(c.name) + ", 2";
        EXPECT_EQ(run_to_error_page(s, c, {"2"}), Ending::script_ended) << label;
        // Still on the error page, so the directory count is skipped below by passing false; an
        // unfinished file has to be gone only once the user leaves.
        expect_error_page(s, c, label);
        EXPECT_EQ(s.backend.tones().size(), 2u) << label;
        expect_old_file_intact(s, c, label, false);
    }
}

// Started in a directory that is gone, the dialog cannot show the current
// directory: the error page says it is not found, and nothing is written
// anywhere else.
TEST(FileError, AWorkingDirectoryThatIsGoneIsNotFound) {
    for (const Operation& operation : {load, save}) {
        FileSession s;
        std::filesystem::create_directory(s.directory.path() / "GONE");
        // The console is created later, inside run_to_error_page, and so starts with a current
        // directory that no longer exists.
        std::filesystem::current_path(s.directory.path() / "GONE");
        std::filesystem::remove(s.directory.path() / "GONE");
        const ConditionCase c{"working directory gone", operation, "SHIP", nothing, not_found, 26};
        EXPECT_EQ(run_to_error_page(s, c, {}), Ending::script_ended) << operation.dialog_title;
        expect_error_page(s, c, operation.dialog_title);
        // A sum of 0 means that neither operation got as far as opening a file.
        EXPECT_EQ(s.faulty.calls(HostCall::open_temporary) + s.faulty.calls(HostCall::open_for_writing) +
                      s.faulty.calls(HostCall::open_for_reading),
                  0)
            << operation.dialog_title;
    }
}

TEST(FileError, RepeatAfterATransientFaultFinishesTheOperation) {
    // A save puts the cells painted at (10, 10) and (11, 10) over an old
    // file; a load reads the file's two cells to (0, 0) and (1, 0).
    const std::string sprite_file = "1,0\r\n$\r\n/\r\n";
    // Saving these gives sprite_file: one column further and no row further is "1,0", colour 4 is
    // '$' and colour 15 is '/' (47). The same text therefore serves as the result of a save and
    // the input of a load.
    const std::vector<file_tests::Cell> saved = {{10, 10, 4}, {11, 10, 15}};
    const std::vector<file_tests::Cell> loaded = {{0, 0, 4}, {1, 0, 15}};
    struct TransientCase {
        const char* name;
        std::string function_key;
        std::function<void(FileSession&)> arrange;
        std::string file_before;
        int repeats;  // presses of 2 until the fault has passed
        std::vector<file_tests::Cell> cells_after;
        // A finished load leaves 1, a finished save 0.
        int undo_ready_after;
    };
    // The count passed with each fault equals the repeats of its case, so the last 2 meets a
    // working host.
    const std::vector<TransientCase> cases = {
        {"save, no room for the file", keys::f3,
         [](FileSession& s) { s.faulty.fail(HostCall::reserve, "SHIP", ENOSPC, 1); }, old_contents, 1, saved, 0},
        {"save, disk full on the write", keys::f3,
         [](FileSession& s) { s.faulty.fail(HostCall::write, "SHIP", ENOSPC, 1); }, old_contents, 1, saved, 0},
        {"save, disk full twice", keys::f3,
         [](FileSession& s) { s.faulty.fail(HostCall::write, "SHIP", ENOSPC, 2); }, old_contents, 2, saved, 0},
        {"save, medium missing when opened", keys::f3,
         [](FileSession& s) { s.faulty.fail(HostCall::stat, "SHIP", ENOMEDIUM, 1, 1); }, old_contents, 1, saved,
         0},
        {"save, closing fails", keys::f3, [](FileSession& s) { s.faulty.fail(HostCall::close, "SHIP", EIO, 1); },
         old_contents, 1, saved, 0},
        {"save, putting in place fails", keys::f3,
         [](FileSession& s) { s.faulty.fail(HostCall::rename, "SHIP", EIO, 1); }, old_contents, 1, saved, 0},
        {"load, medium missing when opened", keys::f2,
         [](FileSession& s) { s.faulty.fail(HostCall::stat, "SHIP", ENOMEDIUM, 1, 1); }, sprite_file, 1, loaded,
         1},
        {"load, read error", keys::f2, [](FileSession& s) { s.faulty.fail(HostCall::read, "SHIP", EIO, 1); },
         sprite_file, 1, loaded, 1},
    };
    for (const TransientCase& c : cases) {
        FileSession s;
        s.directory.write("SHIP.SPT", c.file_before);
        c.arrange(s);
        s.paint(saved);
        std::vector<std::string> keys = FileSession::type_name("SHIP");
        for (int i = 0; i < c.repeats; ++i) keys.push_back("2");
        EXPECT_EQ(s.run(c.function_key, keys), Ending::finished) << c.name;
        // One tone per failure: the error page came up exactly as often as the fault struck.
        EXPECT_EQ(s.backend.tones().size(), static_cast<std::size_t>(c.repeats)) << c.name;
        EXPECT_EQ(s.directory.read("SHIP.SPT"), sprite_file) << c.name;
        // Only SHIP.SPT remains, so the failed attempts left no unfinished file next to it.
        EXPECT_EQ(s.directory.entry_count(), 1) << c.name;
        EXPECT_EQ(s.con().visible_page(), 0) << c.name;
        for (const file_tests::Cell& cell : c.cells_after) {
            EXPECT_EQ(s.cell(cell.column, cell.row), cell.colour)
                << c.name << ": cell " << cell.column << ", " << cell.row;
        }
        EXPECT_EQ(s.ed().undo_ready, c.undo_ready_after) << c.name;
        EXPECT_FALSE(s.con().file_open()) << c.name;
    }
}

TEST(FileError, RepeatOfADirectoryChangeThatFailedInTheDialogGoesOnWithTheSave) {
    FileSession s;
    std::filesystem::create_directory(s.directory.path() / "SUB");
    // This fault strikes while the dialog changes into SUB, before the save itself has begun.
    // Pressing 2 must still carry the operation through to the end.
    s.faulty.fail(HostCall::stat, "SUB", ENOMEDIUM, 1, 1);
    s.paint({painted});
    std::vector<std::string> keys = FileSession::type_name("SUB\\SHIP");
    keys.push_back("2");
    EXPECT_EQ(s.run(keys::f3, keys), Ending::finished);
    EXPECT_EQ(s.backend.tones().size(), 1u);
    EXPECT_EQ(s.directory.read("SUB/SHIP.SPT"), painted_file);
    // The directory part has gone into the current directory, and only the bare name stays.
    EXPECT_EQ(s.ed().file_name, "SHIP");
    EXPECT_EQ(s.cell(painted.column, painted.row), painted.colour);
    EXPECT_EQ(s.con().visible_page(), 0);
}

TEST(FileError, FailedLoadLeavesTheCellsReadUntilTheUserLeaves) {
    FileSession s;
    // Announces two cells and holds one, so the load fails after it has put colour 15 at (0, 0).
    s.directory.write("SHIP.SPT", "1,0\r\n/\r\n");
    s.paint({painted});
    EXPECT_EQ(s.run(keys::f2, FileSession::type_name("SHIP")), Ending::script_ended);
    EXPECT_EQ(s.cell(0, 0), 15);
    // The load had already cleared the old field; only leaving the page brings it back, as the Esc
    // test checks.
    EXPECT_EQ(s.cell(painted.column, painted.row), 0);
    EXPECT_EQ(s.ed().undo_ready, 1) << "set once the file was open";
    // The file stays open while the page waits, and is closed by the time Esc or new input has
    // taken effect.
    EXPECT_TRUE(s.con().file_open());
}

TEST(FileError, NextLoadSucceedsAfterNewInput) {
    FileSession s;
    s.directory.write("SHORT.SPT", "1,0\r\n/\r\n");
    s.directory.write("GOOD.SPT", "0,0\r\n%\r\n");
    std::vector<std::string> keys = FileSession::type_name("SHORT");
    keys.push_back("1");
    // Five backspaces for the five letters of SHORT, which the reopened dialog offers again.
    // Remains of it would spoil the file name checked at the end.
    for (int i = 0; i < 5; ++i) keys.push_back(console::keys::backspace);
    keys.push_back(console::keys::del);
    for (const std::string& k : FileSession::type_name("GOOD")) keys.push_back(k);
    EXPECT_EQ(s.run(keys::f2, keys), Ending::finished);
    EXPECT_EQ(s.cell(0, 0), 5);
    EXPECT_EQ(s.ed().file_name, "GOOD");
}

TEST(FileError, CauseTextsByCondition) {
    using machine::Condition;
    // Three conditions share the "not found" text, and the last three have none, so the page shows
    // a bare "Ursache: " for them.
    const std::vector<std::pair<Condition, std::string>> table = {
        {Condition::access_denied, protected_file},
        {Condition::drive_not_ready, not_ready},
        {Condition::file_not_found, not_found},
        {Condition::path_not_found, not_found},
        {Condition::bad_file_name, not_found},
        {Condition::disk_full, disk_full},
        {Condition::read_past_end, ""},
        {Condition::invalid_call, ""},
        {Condition::other, ""},
    };
    for (const auto& [condition, text] : table) {
        EXPECT_EQ(editor::cause_text(condition), text) << machine::condition_name(condition);
    }
}

}  // namespace
