/*
 * Checks the state a Console keeps for its screen: the mode, two graphics pages, the cursor, the
 * colour and the frame it offers for display. Drawing goes to the active page while frame() shows
 * the visible one, so the page tests draw through one and look through the other. Each test starts
 * in text mode on a fresh console and has to enter graphics mode before it uses pixels or pages.
 */
#include <gtest/gtest.h>

#include "backends/headless/headless_backend.h"
#include "console/console.h"
#include "tests/support/screen_text.h"

namespace console {
namespace {

struct ConsoleScreen : ::testing::Test {
    backends::headless::HeadlessBackend backend;
    Console con{backend};

    void enter_graphics() { con.set_display_mode(DisplayMode::graphics, 0); }
    // Reads the picture on show through frame(), whereas page(n) reads a given page, shown or not.
    int visible_pixel(int x, int y) { return con.frame().picture->at(x, y); }
};

TEST_F(ConsoleScreen, StartsInTextModeGreyOnBlack) {
    EXPECT_EQ(con.display_mode(), DisplayMode::text);
    EXPECT_EQ(con.foreground_colour(), 7);
    EXPECT_TRUE(con.frame().text_mode);
    EXPECT_EQ(test_support::screen_row(con, 1), std::string(80, ' '));
}

TEST_F(ConsoleScreen, PagesAreIndependentPictures) {
    enter_graphics();
    con.select_pages(1, 0);
    con.set_pixel(5, 5, 4);
    EXPECT_EQ(visible_pixel(5, 5), 0) << "drawing on the hidden page shows nothing";
    con.select_pages(0, 1);
    EXPECT_EQ(visible_pixel(5, 5), 4);
    con.set_pixel(6, 6, 2);
    con.clear_screen();  // clears page 0 only
    EXPECT_EQ(con.page(1).at(5, 5), 4);
    EXPECT_EQ(con.page(0).at(6, 6), 0);
}

TEST_F(ConsoleScreen, PageSelectionRules) {
    enter_graphics();
    struct Case {
        const char* name;
        std::optional<int> active, visible;
        int expected_active, expected_visible;
    };
    // The cases share one console and build on each other. Giving only the active page moves the
    // visible one along, to 1 and 1. Giving only the visible page leaves the active one, so 0 and
    // 1 become 0 and 0, and the last case keeps that.
    const Case cases[] = {
        {"only active", 1, std::nullopt, 1, 1},
        {"both", 0, 1, 0, 1},
        {"only visible", std::nullopt, 0, 0, 0},
        {"neither", std::nullopt, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        con.select_pages(c.active, c.visible);
        EXPECT_EQ(con.active_page(), c.expected_active) << c.name;
        EXPECT_EQ(con.visible_page(), c.expected_visible) << c.name;
    }
}

TEST_F(ConsoleScreen, AskingForTheModeInForceKeepsBothPictures) {
    enter_graphics();
    con.place_text_cursor(5, 7);
    con.set_pixel(1, 1, 9);
    con.select_pages(1, 1);
    con.set_pixel(2, 2, 10);
    // No mode change happens, so this acts as a page selection: both selections go back to page 0,
    // while the pixels and the cursor row stay.
    con.set_display_mode(DisplayMode::graphics, 0);
    EXPECT_EQ(con.active_page(), 0);
    EXPECT_EQ(con.visible_page(), 0);
    EXPECT_EQ(visible_pixel(1, 1), 9);
    EXPECT_EQ(con.page(1).at(2, 2), 10);
    EXPECT_EQ(con.cursor_row(), 5);
    con.set_display_mode(DisplayMode::graphics);  // no page given: the selection stays
    EXPECT_EQ(con.active_page(), 0);
}

TEST_F(ConsoleScreen, ARealModeChangeClearsTheScreenAndHomesTheCursor) {
    con.print_text("Titel");
    enter_graphics();
    EXPECT_EQ(test_support::screen_row(con, 1).substr(0, 5), "     ");
    con.set_pixel(1, 1, 9);
    con.select_pages(1, 1);
    // Both pages get a mark, so the checks below show that the mode change wipes the hidden page
    // too.
    con.set_pixel(1, 1, 9);
    con.place_text_cursor(4, 4);
    con.set_display_mode(DisplayMode::text);
    EXPECT_EQ(con.foreground_colour(), 7) << "text mode shows light grey";
    EXPECT_EQ(con.cursor_row(), 1);
    EXPECT_EQ(con.cursor_column(), 1);
    con.set_display_mode(DisplayMode::graphics);
    EXPECT_EQ(con.page(0).at(1, 1), 0);
    EXPECT_EQ(con.page(1).at(1, 1), 0);
    EXPECT_EQ(con.active_page(), 0);
    EXPECT_EQ(con.visible_page(), 0);
}

TEST_F(ConsoleScreen, PrintingInGraphicsModeIsOpaqueInTheForegroundColour) {
    enter_graphics();
    con.draw_filled_box(0, 0, 639, 349, 1);
    con.set_foreground_colour(14);
    con.place_text_cursor(2, 3);
    con.print_text("\xDB ");
    // Cells are 8 by 14 pixels: row 2 covers y 14 to 27, column 3 covers x 16 to 23 and column 4 x
    // 24 to 31. The blank turns colour 1 into 0, so the background of a glyph is painted as well,
    // and the pixels just outside, at x 15 and 32, keep 1.
    for (int y = 14; y < 28; ++y) {
        for (int x = 16; x < 24; ++x) EXPECT_EQ(con.read_pixel(x, y), 14) << "full block " << x << "," << y;
        for (int x = 24; x < 32; ++x) EXPECT_EQ(con.read_pixel(x, y), 0) << "blank " << x << "," << y;
    }
    EXPECT_EQ(con.read_pixel(15, 14), 1);
    EXPECT_EQ(con.read_pixel(32, 14), 1);
    EXPECT_EQ(con.cursor_column(), 5);
    con.place_text_cursor(10, 1);
    con.print_text("Gr\x81\x9F");
    EXPECT_EQ(test_support::screen_row(con, 10).substr(0, 4), "Gr\x81\x9F") << "glyphs read back from the page";
}

TEST_F(ConsoleScreen, TextModePrintsIntoTheGridAndItsPicture) {
    con.place_text_cursor(25, 79);
    con.print_text("ab");
    EXPECT_EQ(test_support::screen_row(con, 25).substr(78), "ab");
    EXPECT_EQ(con.cursor_row(), 25) << "printing up to column 80 does not scroll";
    const Page& picture = con.text_picture();
    // Counts pixels of the text colour 7 in the last two cells of row 25, from x 624 and y 336 on,
    // to see that printing reaches the picture and not just the grid.
    int inked = 0;
    for (int y = 24 * 14; y < 350; ++y) {
        for (int x = 78 * 8; x < 640; ++x) inked += picture.at(x, y) == 7;
    }
    EXPECT_GT(inked, 0);
    con.end_line();
    EXPECT_EQ(test_support::screen_row(con, 24).substr(78), "ab") << "ending row 25 scrolls";
    EXPECT_EQ(test_support::screen_row(con, 25), std::string(80, ' '));
}

TEST_F(ConsoleScreen, TabToColumn) {
    struct Case {
        int start_column, tab, expected_row, expected_column;
    };
    // From column 11 a tab to 10 lies behind the cursor and goes to row 4, while from 10 itself
    // the cursor stays put. A tab of 200 is held at column 80.
    const Case cases[] = {{1, 10, 3, 10}, {10, 10, 3, 10}, {11, 10, 4, 10}, {20, 1, 4, 1}, {5, 200, 3, 80}};
    for (const Case& c : cases) {
        con.place_text_cursor(3, c.start_column);
        con.tab_to_column(c.tab);
        EXPECT_EQ(con.cursor_row(), c.expected_row) << "from " << c.start_column << " to " << c.tab;
        EXPECT_EQ(con.cursor_column(), c.expected_column) << "from " << c.start_column << " to " << c.tab;
    }
}

TEST_F(ConsoleScreen, CursorShapeIsScaledOntoTheGlyphCell) {
    EXPECT_EQ(con.frame().cursor.first_line, 12);
    EXPECT_EQ(con.frame().cursor.last_line, 13);
    con.set_text_cursor_shape(0, std::nullopt);
    EXPECT_EQ(con.frame().cursor.first_line, 0);
    EXPECT_EQ(con.frame().cursor.last_line, 13) << "an omitted line keeps its setting";
    con.show_text_cursor(true);
    con.place_text_cursor(3, 9);
    const TextCursor cursor = con.frame().cursor;
    EXPECT_TRUE(cursor.shown);
    EXPECT_EQ(cursor.row, 3);
    EXPECT_EQ(cursor.column, 9);
}

TEST_F(ConsoleScreen, GenerationChangesOnlyWithWhatIsShown) {
    enter_graphics();
    const auto before = con.frame().generation;
    con.select_pages(1, 0);
    const auto after_switch = con.frame().generation;
    EXPECT_NE(after_switch, before);
    con.set_pixel(1, 1, 3);  // on the hidden page
    EXPECT_EQ(con.frame().generation, after_switch);
    // With one argument the visible page follows the active one, so the same set_pixel now lands
    // on the page shown and has to change the generation.
    con.select_pages(0);
    con.set_pixel(1, 1, 3);
    EXPECT_NE(con.frame().generation, after_switch);
}

}  // namespace
}  // namespace console
