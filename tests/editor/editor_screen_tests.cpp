// The title screen, the first editor screen and the cursor marker.

#include <gtest/gtest.h>

#include "console/page.h"
#include "tests/editor/editor_session.h"
#include "tests/support/screen_text.h"

namespace editor_test {
namespace {

using console::keys::enter;

TEST(TitleScreen, ShowsItsLinesAtTheirColumns) {
    EditorSession s;
    s.run();
    ASSERT_TRUE(s.script_ended());
    EXPECT_EQ(s.con().display_mode(), console::DisplayMode::text);
    struct Line {
        int row;
        int column;
        std::string text;
    };
    const Line lines[] = {
        {1, 32, "> SPRITE-Editor <"},
        {3, 26, "(C) 2026, the spredit authors"},
        {5, 24, "Written in C++ by the spredit team"},
        {13, 26, "Press <SPACE> to start editor!"},
        {24, 18, "<Nummernblock>=Cursor bewegen   <F1>=Anleitung"},
    };
    for (int row = 1; row <= machine::text_rows; ++row) {
        std::string expected(machine::text_columns, ' ');
        for (const Line& line : lines) {
            if (line.row == row) expected.replace(line.column - 1, line.text.size(), line.text);
        }
        EXPECT_EQ(test_support::screen_row(s.con(), row), expected) << "title screen row " << row;
    }
}

TEST(TitleScreen, OnlyTheSpaceBarLeavesIt) {
    EditorSession s;
    s.backend.keys({enter, console::keys::escape, "a", "5", console::keys::f1, console::keys::alt_x});
    s.backend.idle(3);
    s.run();
    ASSERT_TRUE(s.script_ended());
    EXPECT_EQ(s.con().display_mode(), console::DisplayMode::text);
    EXPECT_EQ(text_at(s.con(), 13, 26, 30), "Press <SPACE> to start editor!");
}

// The whole of page 0 at the first pass: the bar from the captured double
// line glyphs, the title, the marker on cell (0, 0) and black elsewhere.
TEST(EditorScreen, FirstScreenIsBarTitleAndMarkerOnBlack) {
    EditorSession s;
    s.keys(Keys().start());
    s.run();
    ASSERT_TRUE(s.script_ended());
    EXPECT_EQ(s.con().display_mode(), console::DisplayMode::graphics);
    EXPECT_EQ(s.con().visible_page(), 0);
    EXPECT_EQ(s.ed().undo_ready, 0);
    EXPECT_EQ(s.ed().fg_colour, 15);

    Page expected;
    for (int y = 0; y < editor::grid_height; ++y) {
        for (int i = 0; i < 8; ++i) {
            if (glyph_bit(0xBA, i, y % machine::glyph_height)) expected.at(400 + i, y) = 15;
        }
    }
    const std::string title = "SPRITE-Editor";
    for (std::size_t k = 0; k < title.size(); ++k) {
        console::draw_glyph(expected, (59 + static_cast<int>(k)) * 8, 0, title[k], 15);
    }
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            if (glyph_bit(0xB1, i, j)) expected.at(i, j) = 15;
        }
    }
    for (int y = 0; y < machine::screen_height; ++y) {
        for (int x = 0; x < machine::screen_width; ++x) {
            ASSERT_EQ(s.page(0).at(x, y), expected.at(x, y)) << "page 0 pixel (" << x << ", " << y << ")";
        }
    }
}

// The marker inverts the dot pattern: white dots on an empty cell, black
// dots on any painted one, white included.
TEST(CursorMarker, DotsContrastWithTheCell) {
    struct Case {
        const char* name;
        int colour;  // of cell (0, 0); 0 leaves it empty
        int dot;     // the colour of the marker's dots
    };
    for (const Case& c : {Case{"empty", 0, 15}, Case{"white", 15, 0}, Case{"red", 4, 0}, Case{"blue", 1, 0}}) {
        Keys k;
        k.start();
        if (c.colour != 0) k.paint(0, 0, c.colour).move_to(0, 0);
        EditorSession s;
        s.keys(k);
        s.run();
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                EXPECT_EQ(s.page(0).at(i, j), glyph_bit(0xB1, i, j) ? c.dot : c.colour)
                    << c.name << " cell, marker pixel (" << i << ", " << j << ")";
            }
        }
        EXPECT_EQ(s.grid_mismatch(), "") << c.name;
    }
}

}  // namespace
}  // namespace editor_test
