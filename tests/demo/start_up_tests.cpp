// From the title screen to the first pass: the title, the space bar, reading
// SHIP.SPT, and the failure report that ends the demo on a bad file.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "console/dos_paths.h"
#include "console/font.h"
#include "console/keys.h"
#include "tests/demo/demo_scenario.h"
#include "tests/support/screen_text.h"

namespace demo::testing {
namespace {

// The column counts from 1 as on the screen, so column 31 puts 30 blanks before the text. The
// result is padded to the full row width because the test compares whole rows, which also proves
// that nothing else stands in them.
std::string title_row(int column, const std::string& text) {
    std::string row = std::string(column - 1, ' ') + text;
    // The text must end within the row: a longer one would wrap this unsigned subtraction and ask
    // for an impossibly long string.
    return row + std::string(machine::text_columns - row.size(), ' ');
}

class StartUpTest : public DemoScenario {};

// The ship file is a valid one, so a key wrongly taken for the space bar would not be hidden by a
// load failure. The run has to end because the script is used up, with the title still on show.
TEST_F(StartUpTest, TitleScreenWaitsForTheSpaceBarOnly) {
    write_ship({"F"});
    backends::headless::HeadlessBackend backend;
    // The last entry is one key string of two blanks, which must not count as the single blank
    // that starts the demo.
    backend.keys({console::keys::escape, "x", "Z", console::keys::enter, console::keys::f1, "  "});
    console::Console con(backend);
    DemoState state;
    EXPECT_THROW(start_demo(con, state), backends::headless::ScriptEnded);
    EXPECT_EQ(con.display_mode(), console::DisplayMode::text) << "still on the title screen";

    const std::vector<std::string> blank(1, std::string(machine::text_columns, ' '));
    const std::pair<int, std::string> rows[] = {
        {1, title_row(32, "> SPACESHIP-DEMO <")},
        {2, blank[0]},
        {13, title_row(27, "Press <Space> to start demo!")},
        {23, title_row(7, "<Nummernblock>=Schiff bewegen  <Z>=Schiff zoomen  <D>=Schiff drehen")},
        {25, title_row(31, "<ESC>=Demo abbrechen")},
    };
    for (const auto& [row, text] : rows) EXPECT_EQ(test_support::screen_row(con, row), text) << "row " << row;
    // The notice and the credit are ours to word; their length and place are fixed.
    const std::pair<int, int> own_lines[] = {{3, 26}, {5, 24}};
    const int lengths[] = {29, 34};
    for (int i = 0; i < 2; ++i) {
        const auto [row, column] = own_lines[i];
        const std::string text = test_support::screen_row(con, row);
        // String positions count from 0, so column 26 is position 25, and a text of 29 characters
        // has its last one at position 53. A wholly blank row gives npos here and fails.
        EXPECT_EQ(text.find_first_not_of(' '), std::size_t(column - 1)) << "row " << row;
        EXPECT_EQ(text.find_last_not_of(' ') + 1, std::size_t(column - 1 + lengths[i])) << "row " << row;
    }
}

// The sizes are the highest indices, not counts: "2,1" means 3 columns of 2 rows, hence 6 cells.
// The grid bound is twice the larger index plus 1, here 5, so that the ship still fits when
// doubled to 6 cells a side. An empty cell list marks a ship too large to list.
struct Loaded {
    const char* name;
    std::string file;
    int last_col;
    int last_row;
    int grid_bound;
    std::vector<int> cells;  // column by column
};

TEST_F(StartUpTest, ShipIsReadIntoItsGridColumnByColumn) {
    std::string widest = "2047,0\r\n";
    for (int col = 0; col < 2047; ++col) widest += " \r\n";
    widest += "/\r\n";
    // A cell's colour is its character code less 32: a blank gives 0, "$" (36) gives 4 and "/"
    // (47) gives 15.
    const Loaded cases[] = {
        {"a one-pixel ship", "0,0\r\n/\r\n", 0, 0, 1, {15}},
        {"only the first character of a cell line counts", "0,0\r\n%abc\r\n", 0, 0, 1, {5}},
        {"the worked example", "2,1\r\n$\r\n \r\n/\r\n/\r\n \r\n!\r\n", 2, 1, 5, {4, 0, 15, 15, 0, 1}},
        {"blanks around the numbers", " 2 , 1 \r\n$\r\n \r\n/\r\n/\r\n \r\n!\r\n", 2, 1, 5, {4, 0, 15, 15, 0, 1}},
        {"one number per line", "1\r\n0\r\n\"\r\n,\r\n", 1, 0, 3, {2, 12}},
        {"extra lines are never read", "0,1\r\n!\r\n\"\r\nrubbish\r\n\r\n", 0, 1, 3, {1, 2}},
        {"the grid is square and sized by the taller side",
         "0,4\r\n!\r\n!\r\n!\r\n!\r\n!\r\n",
         0,
         4,
         9,
         {1, 1, 1, 1, 1}},
        {"the widest grid memory allows", widest, 2047, 0, 4095, {}},
    };
    for (const Loaded& c : cases) {
        SCOPED_TRACE(c.name);
        write_ship_bytes(c.file);
        const auto outcome = play({});
        const Ship& ship = outcome->state.ship;
        EXPECT_EQ(ship.last_col, c.last_col);
        EXPECT_EQ(ship.last_row, c.last_row);
        EXPECT_EQ(ship.grid_bound, c.grid_bound);
        EXPECT_EQ(ship.ship_grid.bound(), c.grid_bound);
        EXPECT_EQ(ship.backup_grid.bound(), c.grid_bound);
        std::vector<int> cells;
        // With no cells listed the loop is skipped, both lists stay empty and compare equal, and
        // the single look at column 2047 below takes their place.
        for (int col = 0; col <= ship.last_col && !c.cells.empty(); ++col) {
            for (int row = 0; row <= ship.last_row; ++row) cells.push_back(ship.ship_grid.at(col, row));
        }
        EXPECT_EQ(cells, c.cells);
        if (c.cells.empty()) {
            EXPECT_EQ(ship.ship_grid.at(2047, 0), 15);
        }
    }
}

// Which pixels are not black: the shape of a picture whatever its colours.
std::vector<bool> shape(const console::Page& page) {
    // Dropping the colours lets the report be compared without fixing the colour it is printed in.
    std::vector<bool> lit;
    for (std::uint8_t pixel : page.pixels) lit.push_back(pixel != 0);
    return lit;
}

// The shape of the report's lines at the top left of a blank graphics screen.
std::vector<bool> report_shape(const std::vector<std::string>& lines) {
    console::Page page;
    // Any colour but 0 would do, since only lit or unlit survives in the shape.
    constexpr int colour = 15;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        for (std::size_t i = 0; i < lines[row].size(); ++i) {
            console::draw_glyph(page, static_cast<int>(i) * machine::glyph_width,
                                static_cast<int>(row) * machine::glyph_height,
                                static_cast<std::uint8_t>(lines[row][i]), colour);
        }
    }
    return shape(page);
}

struct BadFile {
    const char* name;
    const char* file;  // nullptr: no SHIP.SPT at all
    int number;
    const char* why;  // followed by the file's name
};

TEST_F(StartUpTest, BadFileEndsTheDemoWithTheFailureReport) {
    // "2,1" asks for 6 cell lines and gets 3, so reading runs out. The character "0" has code 48
    // and would be colour 16, one past the last.
    const BadFile cases[] = {
        {"no SHIP.SPT", nullptr, 53, "file not found"},
        {"an empty file", "", 62, "read past end"},
        {"only one size", "2", 62, "read past end"},
        {"fewer cell lines than the sizes ask for", "2,1\r\n$\r\n \r\n/\r\n", 62, "read past end"},
        {"an empty cell line", "0,1\r\n!\r\n\r\n", 5, "invalid call"},
        {"a cell character that is no colour", "0,0\r\n0\r\n", 5, "invalid call"},
        {"a negative width", "-1,0\r\n", 5, "invalid call"},
        {"a negative height", "0,-3\r\n!\r\n", 5, "invalid call"},
        {"a doubled grid beyond 4096 cells a side", "2048,0\r\n", 5, "invalid call"},
        {"sizes that would exhaust memory", "999999999,999999999\r\n", 5, "invalid call"},
    };
    const std::string directory = "in " + console::dos_directory_name(dir.path().string());
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one directory, so the file of the case before has to go, or a case
        // without a file would find it.
        std::remove("SHIP.SPT");
        if (c.file) write_ship_bytes(c.file);
        test_support::Scenario& run = new_scenario();
        run.backend.key(" ");
        console::Page last_graphics;
        int graphics_frames = 0;
        // The demo is back in text mode when it ends, so the report must be copied while it is on
        // show. The last graphics frame is the one kept.
        run.backend.on_present = [&](const console::Frame& frame) {
            if (frame.text_mode) return;
            last_graphics = *frame.picture;
            ++graphics_frames;
        };
        const auto outcome = play_on(run);
        EXPECT_EQ(outcome->exit_code, 1);
        EXPECT_EQ(outcome->mode_at_end, console::DisplayMode::text);
        // Without a graphics frame the page compared below would be just the blank one it started
        // as.
        ASSERT_GT(graphics_frames, 0);
        const std::vector<std::string> report = {"Error " + std::to_string(c.number),
                                                 std::string(c.why) + ": SHIP.SPT", directory};
        // The whole page is compared, so anything lit besides the three lines fails too.
        EXPECT_TRUE(shape(last_graphics) == report_shape(report))
            << report[0] << ", " << report[1] << ", " << report[2] << " on a blank screen";
    }
}

// Whoever started the demo is told in the same words which file was looked
// for where.
TEST_F(StartUpTest, MissingShipNamesTheFileAndTheDirectoryOnStandardError) {
    std::remove("SHIP.SPT");
    test_support::Scenario& run = new_scenario();
    run.backend.key(" ");
    ::testing::internal::CaptureStderr();
    const auto outcome = play_on(run);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(outcome->exit_code, 1);
    // The directory as the programs show directories: C:\tmp\...
    std::string shown = "C:" + dir.path().string();
    std::replace(shown.begin(), shown.end(), '/', '\\');
    // The three lines of the screen report appear here joined into one, and nothing else may have
    // been written to standard error.
    EXPECT_EQ(said, "Error 53: file not found: SHIP.SPT in " + shown + "\n");
}

}  // namespace
}  // namespace demo::testing
