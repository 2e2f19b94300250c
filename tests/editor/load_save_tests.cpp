/*
 * Checks saving with F3 and loading with F2 against exact file bytes and against both pictures of
 * the field, the enlarged grid and the preview. A sprite file starts with the last column and last
 * row of the painted extent, followed by one line per cell, column by column, whose first
 * character is 32 plus the colour. The tests paint cells, run a command with a typed name and
 * compare the result with field_of(), which builds the expected field. The last group sends the
 * same commands through the running editor instead of a prepared FileSession.
 */
#include "editor/load_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/editor/editor_session.h"
#include "tests/editor/file_session.h"
#include "tests/support/spt_bytes.h"

namespace {

using file_tests::Cell;
using file_tests::Ending;
using file_tests::FileSession;
namespace keys = console::keys;

// Every cell of the field, row by row, from the preview on page 0.
std::vector<int> field_cells(FileSession& s) {
    std::vector<int> cells;
    for (int row = 0; row < sprite::field_rows; ++row) {
        for (int column = 0; column < sprite::field_columns; ++column) cells.push_back(s.cell(column, row));
    }
    return cells;
}

std::vector<int> field_of(const std::vector<Cell>& painted) {
    // Unpainted cells are colour 0, and the row-by-row order must match field_cells() for the
    // vectors to compare. Cell (1, 1) lands at index field_columns + 1.
    std::vector<int> cells(sprite::field_columns * sprite::field_rows, 0);
    for (const Cell& c : painted) cells[c.row * sprite::field_columns + c.column] = c.colour;
    return cells;
}

// The grid agrees with the preview everywhere.
void expect_grid_matches_preview(FileSession& s, const std::string& label) {
    for (int row = 0; row < sprite::field_rows; ++row) {
        for (int column = 0; column < sprite::field_columns; ++column) {
            // A failed ASSERT leaves only this helper, so the calling test goes on with its
            // remaining checks.
            ASSERT_EQ(s.grid_cell(column, row), s.cell(column, row))
                << label << ": column " << column << ", row " << row;
        }
    }
}

// Empty bytes mean that the case has no literal file text: the write test skips it, while the
// round trip still uses its cells.
struct SaveCase {
    const char* name;
    std::vector<Cell> cells;
    std::string bytes;
};

// In the worked example the extent is 3 by 2, so the header holds the last indices 2,1. Column 0
// has colours 4 and 0, written as "$" (32 + 4) and a blank (32 + 0); column 1 gives two "/" for
// 15; column 2 gives a blank and "!". Empty cells inside the extent are written too, otherwise the
// reader would lose its place.
const std::vector<SaveCase> save_cases = {
    {"the 3 x 2 worked example",
     {{0, 0, 4}, {1, 0, 15}, {1, 1, 15}, {2, 1, 1}},
     "2,1\r\n$\r\n \r\n/\r\n/\r\n \r\n!\r\n"},
    {"a single cell", {{7, 9, 5}}, "0,0\r\n%\r\n"},
    {"cells at columns 10-12, rows 20-21",
     {{10, 20, 1}, {11, 21, 2}, {12, 20, 3}},
     spt_test::spt_bytes({"1.3", ".2."})},
    {"colours 2 and 12 are a quote and a comma", {{0, 0, 2}, {0, 1, 12}}, "0,1\r\n\"\r\n,\r\n"},
    {"the corners of the whole field", {{0, 0, 15}, {49, 42, 14}}, ""},
};

// Cells at columns 10 to 12 are written as if they began at column 0, so the position in the field
// is not kept in the file.
TEST(SaveSprite, WritesTheExtentColumnByColumn) {
    for (const SaveCase& c : save_cases) {
        if (c.bytes.empty()) continue;
        FileSession s;
        s.paint(c.cells);
        EXPECT_EQ(s.run(keys::f3, FileSession::type_name("SHIP")), Ending::finished) << c.name;
        EXPECT_EQ(s.directory.read("SHIP.SPT"), c.bytes) << c.name;
        // One entry means that any temporary file used for the save is gone or has become the
        // sprite file.
        EXPECT_EQ(s.directory.entry_count(), 1) << c.name << ": nothing left beside the file";
    }
}

TEST(SaveSprite, LargestSpriteHas6457Bytes) {
    FileSession s;
    s.paint({{0, 0, 15}, {49, 42, 14}});
    ASSERT_EQ(s.run(keys::f3, FileSession::type_name("BIG")), Ending::finished);
    const std::string bytes = s.directory.read("BIG.SPT");
    // The header "49,42" with its line end takes 7 bytes, and 50 * 43 cells take 3 bytes each: 7 +
    // 6450 = 6457.
    EXPECT_EQ(bytes.size(), 6457u);
    EXPECT_EQ(bytes.substr(0, 10), "49,42\r\n/\r\n");
    // The last cell has colour 14, and 32 + 14 is the code of the full stop.
    EXPECT_EQ(bytes.substr(bytes.size() - 3), ".\r\n");
}

// Saving goes through a dialog on the way, so everything the user had set must come back. The
// values set here are nonzero, so a reset to zero would show. Only undo is given up.
TEST(SaveSprite, LeavesTheFieldAndStateAsBeforeWithUndoUnavailable) {
    FileSession s;
    s.paint({{3, 3, 4}});
    editor::Editor& ed = s.ed();
    ed.undo_ready = 1;
    ed.cursor_x = 16;
    ed.cursor_y = 24;
    ed.fg_colour = 9;
    ed.brush_mode = 1;
    ed.corner_toggle = 1;
    ASSERT_EQ(s.run(keys::f3, FileSession::type_name("SHIP")), Ending::finished);
    EXPECT_EQ(ed.undo_ready, 0);
    EXPECT_EQ(ed.cursor_x, 16);
    EXPECT_EQ(ed.cursor_y, 24);
    EXPECT_EQ(ed.fg_colour, 9);
    EXPECT_EQ(ed.brush_mode, 1);
    EXPECT_EQ(ed.corner_toggle, 1);
    EXPECT_EQ(s.con().display_mode(), console::DisplayMode::graphics);
    EXPECT_EQ(s.con().visible_page(), 0);
    EXPECT_EQ(field_cells(s), field_of({{3, 3, 4}}));
    expect_grid_matches_preview(s, "after saving");
    EXPECT_FALSE(s.con().file_open());
}

TEST(SaveSprite, ReplacesAnExistingFile) {
    FileSession s;
    // Far longer than the 8 bytes of the new file, so any old tail left behind would break the
    // comparison.
    s.directory.write("SHIP.SPT", std::string(500, 'x'));
    s.paint({{0, 0, 1}});
    ASSERT_EQ(s.run(keys::f3, FileSession::type_name("ship")), Ending::finished);
    EXPECT_EQ(s.directory.read("SHIP.SPT"), "0,0\r\n!\r\n") << "matched without regard to case";
    EXPECT_EQ(s.directory.entry_count(), 1);
}

// The extension is added to whatever was typed, which turns SHIP.SPT into SHIP.SPT.SPT. The second
// save only presses Enter: the dialog now offers the name cut at its first dot, SHIP, and the file
// becomes SHIP.SPT.
TEST(SaveSprite, TypedExtensionIsKeptAndCutOnlyWhenOffered) {
    FileSession s;
    s.paint({{0, 0, 1}});
    ASSERT_EQ(s.run(keys::f3, FileSession::type_name("SHIP.SPT")), Ending::finished);
    EXPECT_EQ(s.directory.read("SHIP.SPT.SPT"), "0,0\r\n!\r\n");
    ASSERT_EQ(s.run(keys::f3, {keys::enter}), Ending::finished);
    EXPECT_EQ(s.directory.read("SHIP.SPT"), "0,0\r\n!\r\n");
}

TEST(SaveAndLoad, RoundTripPutsTheSpriteTopLeftWithTheStateReset) {
    for (const SaveCase& c : save_cases) {
        FileSession s;
        s.paint(c.cells);
        ASSERT_EQ(s.run(keys::f3, FileSession::type_name("SHIP")), Ending::finished) << c.name;
        // Starting one past the last column and row lets the first cell set both minimums.
        int left = sprite::field_columns, top = sprite::field_rows;
        for (const Cell& cell : c.cells) {
            left = std::min(left, cell.column);
            top = std::min(top, cell.row);
        }
        std::vector<Cell> moved;
        // Moves the extent to the corner as the load does: with left 10 and top 20, the cell at
        // (12, 20) is expected at (2, 0).
        for (const Cell& cell : c.cells) moved.push_back({cell.column - left, cell.row - top, cell.colour});

        editor::Editor& ed = s.ed();
        // Values that differ from the ones after a load, so that the reset can be seen.
        ed.cursor_x = 40;
        ed.fg_colour = 3;
        ed.brush_mode = 1;
        ed.corner_toggle = 1;
        // Enter alone is enough, because the dialog offers the name left by the save.
        ASSERT_EQ(s.run(keys::f2, {keys::enter}), Ending::finished) << c.name;
        EXPECT_EQ(field_cells(s), field_of(moved)) << c.name;
        expect_grid_matches_preview(s, c.name);
        EXPECT_EQ(ed.cursor_x, 0) << c.name;
        EXPECT_EQ(ed.cursor_y, 0) << c.name;
        EXPECT_EQ(ed.fg_colour, 15) << c.name;
        EXPECT_EQ(ed.brush_mode, 0) << c.name;
        EXPECT_EQ(ed.corner_toggle, 0) << c.name;
        // A load makes undo available, unlike a save, which switches it off.
        EXPECT_EQ(ed.undo_ready, 1) << c.name;
        EXPECT_FALSE(s.con().file_open()) << c.name;
    }
}

// The header numbers are last indices, so 0,0 still means one cell and a negative number means
// none. 2.50000001 becomes 2.5 as a single-precision number and a tie goes to the even 2; rounding
// up to 3 would ask for 8 cell lines where only 6 exist. Only the first character of a cell line
// counts, so the comma in "!," separates nothing.
TEST(LoadSprite, ReadsWhatTheRecordRulesAccept) {
    struct LoadCase {
        const char* name;
        std::string bytes;
        std::vector<Cell> cells;
    };
    const std::string six_cells = "$\r\n \r\n/\r\n/\r\n \r\n!\r\n";
    const std::vector<Cell> worked = {{0, 0, 4}, {1, 0, 15}, {1, 1, 15}, {2, 1, 1}};
    const std::vector<LoadCase> cases = {
        {"the worked example", "2,1\r\n" + six_cells, worked},
        {"blanks around the numbers and the comma", "  2 , 1 \r\n" + six_cells, worked},
        {"one number per line", "2\r\n1\r\n" + six_cells, worked},
        {"a width of 2.50000001, 2.5 in single precision, rounds to 2", "2.50000001,1\r\n" + six_cells, worked},
        {"extra lines after the last cell", "2,1\r\n" + six_cells + "junk\r\n\r\nmore", worked},
        {"characters after the first of a line", "0,1\r\n$abc\r\n!,\r\n", {{0, 0, 4}, {0, 1, 1}}},
        {"header 0,0 paints just the top-left cell", "0,0\r\n/\r\n", {{0, 0, 15}}},
        {"the last cell line without a line end", "0,0\r\n/", {{0, 0, 15}}},
        {"negative sizes read no cells", "-1,3\r\n", {}},
        {"a negative height reads no cells", "5,-1\r\n", {}},
    };
    for (const LoadCase& c : cases) {
        FileSession s;
        s.paint({{20, 20, 7}});  // cleared by the load
        s.directory.write("SHIP.SPT", c.bytes);
        EXPECT_EQ(s.run(keys::f2, FileSession::type_name("SHIP")), Ending::finished) << c.name;
        EXPECT_EQ(field_cells(s), field_of(c.cells)) << c.name;
        expect_grid_matches_preview(s, c.name);
    }
}

// The file is 60 by 52 cells. Inside the 50 by 43 field the colours run from 1 to 15 without a 0,
// and outside it everything is colour 15, so a surplus cell drawn anywhere on the empty background
// would show.
TEST(LoadSprite, FileLargerThanTheFieldShowsItsTopLeftPartOnly) {
    FileSession s;
    constexpr int last_column = 59;
    constexpr int last_row = 51;
    std::vector<std::string> rows(last_row + 1, std::string(last_column + 1, 'F'));
    for (int x = 0; x < 50; ++x) {
        for (int y = 0; y < 43; ++y) rows[y][x] = "123456789ABCDEF"[(x + y) % 15];
    }
    const std::string bytes = spt_test::spt_bytes(rows);
    s.directory.write("HUGE.SPT", bytes);
    ASSERT_EQ(s.run(keys::f2, FileSession::type_name("HUGE")), Ending::finished);
    std::vector<Cell> inside;
    for (int x = 0; x < 50; ++x) {
        for (int y = 0; y < 43; ++y) inside.push_back({x, y, 1 + (x + y) % 15});
    }
    EXPECT_EQ(field_cells(s), field_of(inside));
    const console::Page& page = s.con().page(0);
    for (int y = 0; y < machine::screen_height; ++y) {
        for (int x = 0; x < machine::screen_width; ++x) {
            // The grid, the preview, the strip beside the grid and the top 14 lines may hold
            // pixels; the rest of the page must be colour 0.
            const bool grid = x < editor::grid_width && y < editor::grid_height;
            const bool preview = x >= editor::preview_x && x < editor::preview_x + 50 && y >= editor::preview_y &&
                                 y < editor::preview_y + 43;
            const bool bar_or_title = (x >= 400 && x < 408 && y < 344) || y < 14;
            if (grid || preview || bar_or_title) continue;
            ASSERT_EQ(page.at(x, y), 0) << "painted outside the field at " << x << ", " << y;
        }
    }
    EXPECT_FALSE(s.con().file_open());
}

// Looks straight at the saved block instead of pressing undo. The block holds one pixel per cell,
// row by row, so it can be compared with field_of().
TEST(LoadSprite, UndoBringsBackTheFieldFromBeforeTheLoad) {
    FileSession s;
    s.paint({{5, 6, 13}});
    s.directory.write("SHIP.SPT", "0,0\r\n!\r\n");
    ASSERT_EQ(s.run(keys::f2, FileSession::type_name("SHIP")), Ending::finished);
    EXPECT_EQ(s.ed().undo_ready, 1);
    const std::vector<int> before = field_of({{5, 6, 13}});
    const console::Block& block = s.ed().undo_block;
    EXPECT_EQ(std::vector<int>(block.pixels.begin(), block.pixels.end()), before);
}

namespace editor_scenarios {

using editor_test::EditorSession;
using editor_test::Keys;

// Space on the painted cell clears it again, which leaves an empty field. Since going through the
// dialog would set undo_ready to 0, the 1 here shows that F3 stopped before it.
TEST(SaveAndLoadInTheEditor, EmptyFieldIsRefusedWithoutADialog) {
    TemporaryDirectory directory;
    // Declared after the directory and therefore destroyed before it.
    EditorSession s;
    s.keys(Keys().start().paint(0, 0, 15).move_to(0, 0).press(keys::space).press(keys::f3));
    s.run();
    ASSERT_TRUE(s.script_ended());
    EXPECT_EQ(s.con().display_mode(), console::DisplayMode::graphics);
    EXPECT_EQ(s.ed().undo_ready, 1);
    EXPECT_EQ(directory.entry_count(), 0);
}

// The cells are painted out of order, yet the file follows the columns: 4 and 0, then 12 and 0,
// then 0 and 2. Loading moves the corner cell from (10, 20) to (0, 0).
TEST(SaveAndLoadInTheEditor, SavedSpriteComesBackTopLeftThroughThePaintingKeys) {
    TemporaryDirectory directory;
    EditorSession s;
    Keys k;
    k.start().paint(10, 20, 4).paint(12, 21, 2).colour(12).paint(11, 20, 12);
    k.press(keys::f3).type("SHIP").press(keys::enter);
    k.press(keys::home).press(keys::f5);
    k.press(keys::f2).press(keys::enter);
    s.keys(k);
    s.run();
    ASSERT_TRUE(s.script_ended());
    EXPECT_EQ(directory.read("SHIP.SPT"), "2,1\r\n$\r\n \r\n,\r\n \r\n \r\n\"\r\n");
    EXPECT_EQ(s.preview(), field_of({{0, 0, 4}, {1, 0, 12}, {2, 1, 2}}));
    EXPECT_EQ(s.ed().cursor_x, 0);
    EXPECT_EQ(s.ed().cursor_y, 0);
    EXPECT_EQ(s.ed().fg_colour, 15);
    EXPECT_EQ(s.ed().brush_mode, 0);
    EXPECT_EQ(s.grid_mismatch(), "");
}

}  // namespace editor_scenarios

}  // namespace
