// The colour palette on page 1.

#include <gtest/gtest.h>

#include "tests/editor/editor_session.h"
#include "tests/support/screen_text.h"

namespace editor_test {
namespace {

using namespace console::keys;

// A colour is always two digits. The first may be 0 or 1, and after a 1 the second may only be 0
// to 5; a digit that does not fit is dropped and the entry waits on. So "209" loses the 2 and
// gives 9, and "165" loses the 6 and gives 15. Backspace does not take back a digit: in the last
// case the 1 survives all the ignored keys and the 2 completes 12.
TEST(Palette, EntryRules) {
    struct Case {
        const char* name;
        Keys keys;
        // For the Esc cases this is the colour in force before the palette opened, 15 if the
        // script chose none.
        int fg_colour;
    };
    const Case cases[] = {
        {"07 gives 7", Keys().start().press(f4).type("07"), 7},
        {"after 1 a 6 is ignored, then 5 gives 15", Keys().start().colour(3).press(f4).type("165"), 15},
        {"2 as first digit is ignored, then 09 gives 9", Keys().start().press(f4).type("209"), 9},
        {"00 gives 0", Keys().start().press(f4).type("00"), 0},
        {"10 gives 10", Keys().start().press(f4).type("10"), 10},
        {"Esc after one digit keeps the colour", Keys().start().colour(6).press(f4).type("1").press(escape), 6},
        {"Esc at once keeps the colour", Keys().start().press(f4).press(escape), 15},
        {"letters, Enter, Backspace and extended keys are ignored",
         Keys()
             .start()
             .press(f4)
             .type("a1")
             .press(backspace)
             .press(enter)
             .press(f1)
             .press(cursor_left)
             .press(f4)
             .type("x2"),
         12},
    };
    for (const Case& c : cases) {
        EditorSession s;
        s.keys(c.keys);
        s.run();
        EXPECT_EQ(s.ed().fg_colour, c.fg_colour) << c.name;
        EXPECT_EQ(s.con().visible_page(), 0) << c.name;
        EXPECT_EQ(s.con().active_page(), 0) << c.name;
        EXPECT_EQ(s.grid_mismatch(), "") << c.name;
    }
}

// The script stops after the first digit, so the palette is still open and waiting when the page
// is examined.
TEST(Palette, PageShowsTheSixteenColoursAndTheCurrentOne) {
    EditorSession s;
    s.keys(Keys().start().colour(4).press(f4).type("1"));
    s.run();
    ASSERT_TRUE(s.script_ended());
    console::Console& con = s.con();
    ASSERT_EQ(con.visible_page(), 1);
    EXPECT_EQ(text_at(con, 3, 34, 11), "Farbpalette");
    EXPECT_EQ(text_at(con, 4, 34, 11), std::string(11, '\xC4'));
    EXPECT_EQ(test_support::screen_row(con, 5), std::string(80, ' '));
    const Page& page = s.page(1);
    for (int c = 0; c < 16; ++c) {
        // Rows count from 1, and colour 0 stands on row 6, colour 15 on row 21.
        const int row = 6 + c;
        const std::string digits = std::string(1, static_cast<char>('0' + c / 10)) +
                                   static_cast<char>('0' + c % 10);
        EXPECT_EQ(text_at(con, row, 32, 3), digits + "=") << "colour " << c;
        const std::string label = digits + "=";
        for (int k = 0; k < 3; ++k) {
            for (int p = 0; p < 8 * 14; ++p) {
                // p walks through the 8 by 14 pixels of one character: i is the column and j the
                // line within it. Text column 32 begins at pixel 31 * 8.
                const int i = p % 8, j = p / 8;
                ASSERT_EQ(page.at((31 + k) * 8 + i, (row - 1) * 14 + j), glyph_bit(label[k], i, j) ? 7 : 0)
                    << "label of colour " << c << " in grey, character " << k;
            }
        }
        for (int j = 0; j < 14; ++j) {
            // The swatch is the solid block 0xDB in text column 35, right after the label. One
            // pixel column is sampled over all 14 lines.
            EXPECT_EQ(page.at(34 * 8 + 3, (row - 1) * 14 + j), glyph_bit(0xDB, 3, j) ? c : 0)
                << "swatch of colour " << c << " line " << j;
        }
    }
    EXPECT_EQ(text_at(con, 14, 38, 9), "Aktuell: ");
    // "Aktuell: " fills columns 38 to 46, so the block stands in column 47, which begins at pixel
    // 46 * 8, on row 14.
    EXPECT_EQ(page.at(46 * 8 + 3, 13 * 14 + 5), 4) << "the current colour's block";
    EXPECT_EQ(text_at(con, 16, 38, 11), "Auswahl: 1-") << "the first digit replaces the first dash";
}

// A block in colour 0 could not be seen on the black page, so the cell gets a border in grey 7.
// The first F4 chooses colour 0 and the second opens the palette again to show it.
TEST(Palette, ColourZeroShowsAsAGreyOutline) {
    EditorSession s;
    s.keys(Keys().start().press(f4).type("00").press(f4));
    s.run();
    ASSERT_EQ(s.con().visible_page(), 1);
    const Page& page = s.page(1);
    for (int y = 182; y <= 195; ++y) {
        for (int x = 368; x <= 375; ++x) {
            const bool edge = x == 368 || x == 375 || y == 182 || y == 195;
            EXPECT_EQ(page.at(x, y), edge ? 7 : 0) << "outline pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(text_at(s.con(), 16, 38, 11), "Auswahl: --");
}

// The complete entry stays on page 1 for half a second before page 0 comes
// back with the marker where it was.
TEST(Palette, CompleteEntryStaysVisibleForHalfASecond) {
    EditorSession s;
    // Negative means not seen yet; each time is taken once, at the first frame that matches.
    double shown_at = -1;
    double left_at = -1;
    s.backend.on_present = [&](const console::Frame&) {
        const bool both_digits = s.con().visible_page() == 1 && text_at(s.con(), 16, 38, 11) == "Auswahl: 12";
        if (both_digits && shown_at < 0) shown_at = s.backend.now();
        // Page 0 is also visible before the palette opens, so leaving counts only after both
        // digits have been seen.
        if (shown_at >= 0 && left_at < 0 && s.con().visible_page() == 0) left_at = s.backend.now();
    };
    s.keys(Keys().start().move_to(2, 2).press(f4).type("12"));
    s.run();
    ASSERT_GE(shown_at, 0);
    ASSERT_GE(left_at, 0);
    // Times are taken when frames are presented, so one timer tick of difference is allowed.
    EXPECT_NEAR(left_at - shown_at, 0.5, 1 / machine::ticks_per_second);
    EXPECT_EQ(s.ed().fg_colour, 12);
    for (int p = 0; p < 64; ++p) {
        // Cell (2, 2) begins at pixel 16, 16 because grid cells are 8 pixels wide and high. The
        // marker is the shade pattern 0xB1 in colour 15, even though 12 has just been chosen.
        EXPECT_EQ(s.page(0).at(16 + p % 8, 16 + p / 8), glyph_bit(0xB1, p % 8, p / 8) ? 15 : 0)
            << "marker back on the cursor cell, pixel " << p;
    }
}

}  // namespace
}  // namespace editor_test
