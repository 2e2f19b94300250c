// The help page: 23 lines typed out on page 1 with a tone per character.

#include <gtest/gtest.h>

#include "tests/editor/editor_session.h"
#include "tests/support/screen_text.h"

namespace editor_test {
namespace {

using namespace console::keys;

struct HelpLine {
    int row;
    std::string text;
    // Counted separately from the text, blanks included, so that a slip in either one shows up in
    // the first test. The tone counts are built from these numbers.
    std::size_t length;
};

const std::vector<HelpLine>& expected_lines() {
    // Some texts are split after an escape because a hex escape takes in every hex digit that
    // follows: in "\x81" "ckg" the c would otherwise become part of the number.
    static const std::vector<HelpLine> lines = {
        {2, "A N L E I T U N G", 17},
        {3, std::string(17, '\xC4'), 17},
        {4, "", 0},
        {5, "<RETURN>....Punkt an Cursorposition setzen", 42},
        {6, "<SPACE>.....Punkt an Cursorposition l\x94schen", 43},
        {7, "<F1>........Anleitung aufrufen", 30},
        {8, "<F2>........Sprite laden", 24},
        {9, "<F3>........Sprite speichern", 28},
        {10, "<F4>........Farbpalette (Vordergrundfarbe \x84ndern)", 49},
        {11, "<F5>........Pinselmodus de-/aktivieren", 38},
        {12, "<F6>........Im ganzen Sprite Farbe unter Cursor", 47},
        {13, "            durch Vordergrundfarbe ersetzen", 43},
        {14, "<F7>........Mit gleicher Farbe umrandeten", 41},
        {15, "            Bereich ausf\x81llen", 29},
        {16,
         "<F8>........Letzte Aktion r\x81"
         "ckg\x84ngig machen",
         43},
        {17, "<F9>........Sprite zentrieren", 29},
        {18, "<F10>.......Sprite in entsprechende Ecke setzen", 47},
        {19,
         "            (f\x81r mehr Platz an Seiten gegen\x81"
         "ber)",
         48},
        {20, "<F11>.......Sprite horizontal spiegeln", 38},
        {21, "<F12>.......Sprite vertikal spiegeln", 36},
        {22,
         "<POS1>......SPRITE-Editor zur\x81"
         "cksetzen",
         38},
        {23,
         "<ESC>.......R\x81"
         "ckkehr in den Malmodus",
         36},
        {24, "<ALT>+<X>...Programm im Malmodus verlassen", 42},
    };
    return lines;
}

std::size_t total_characters() {
    // The lengths add up to 805. Row 4 is empty and adds nothing, so it is typed without a tone.
    std::size_t n = 0;
    for (const HelpLine& line : expected_lines()) n += line.length;
    return n;
}

// The finished page: every line from column 3 in yellow, no block left.
void expect_help_page(EditorSession& s, const std::string& what) {
    ASSERT_EQ(s.con().visible_page(), 1) << what;
    ASSERT_EQ(s.con().active_page(), 1) << what;
    for (int row = 1; row <= machine::text_rows; ++row) {
        // Rows without an entry must be blank across all 80 columns. Index 2 is column 3.
        std::string expected(80, ' ');
        for (const HelpLine& line : expected_lines()) {
            if (line.row == row) expected.replace(2, line.text.size(), line.text);
        }
        EXPECT_EQ(test_support::screen_row(s.con(), row), expected) << what << ": row " << row;
    }
    for (int y = 0; y < machine::screen_height; ++y) {
        for (int x = 0; x < machine::screen_width; ++x) {
            const int colour = s.page(1).at(x, y);
            // Colour 14 is the yellow of the text and 0 the background. A block left standing
            // would be white, 15, and be caught here. The first stray pixel ends the check, which
            // keeps a wrong page from producing a flood of failures.
            if (colour != 0 && colour != 14) {
                ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") has colour " << colour;
                return;
            }
        }
    }
}

TEST(Help, TheTableItselfHasTheGivenLengths) {
    for (const HelpLine& line : expected_lines()) EXPECT_EQ(line.text.size(), line.length) << "row " << line.row;
}

TEST(Help, TypesEveryCharacterWithATone) {
    EditorSession s;
    s.keys(Keys().start().press(f1));
    // Each idle step lets one character finish; the five extra ones carry the run past the end of
    // the typing.
    s.backend.idle(static_cast<int>(total_characters()) + 5);
    s.run();
    expect_help_page(s, "typed out");
    ASSERT_EQ(s.backend.tones().size(), total_characters()) << "one tone per character, blanks included";
    for (const backends::headless::ToneRecord& tone : s.backend.tones()) {
        ASSERT_EQ(tone.frequency, 50);
        ASSERT_NEAR(tone.seconds, 0.2 / machine::ticks_per_second, 1e-9);
    }
}

// While a character is being typed the block runs one column ahead of it.
TEST(Help, BlockRunsAheadOfTheText) {
    EditorSession s;
    s.keys(Keys().start().press(f1));
    s.backend.idle(3);  // the run ends while the fourth character is typed
    s.run();
    ASSERT_EQ(s.con().visible_page(), 1);
    // Columns 1 to 8: the fourth character, a blank, is in column 6, and the block \xDB is already
    // in column 7.
    EXPECT_EQ(text_at(s.con(), 2, 1, 8), std::string("  A N ") + '\xDB' + " ");
    // Characters are 8 by 14 pixels, so this point lies inside column 7 of row 2.
    EXPECT_EQ(s.page(1).at(6 * 8 + 3, 14 + 7), 15) << "the block is white";
    // Walks through the 112 pixels of the 'A' in column 3, 8 to a line.
    for (int p = 0; p < 8 * 14; ++p) {
        EXPECT_EQ(s.page(1).at(2 * 8 + p % 8, 14 + p / 8), glyph_bit('A', p % 8, p / 8) ? 14 : 0)
            << "the text is yellow, pixel " << p;
    }
}

TEST(Help, SpaceSkipsTheTypingSilently) {
    struct Case {
        const char* name;
        int typed_before_space;  // characters typed with a tone before the space bar is read
    };
    // Rows 2 and 3 take 34 characters, so the 40th is the sixth of row 5. Row 24 starts with the
    // 764th, which puts the 790th in it.
    for (const Case& c : {Case{"at once", 1}, Case{"within row 5", 40}, Case{"on the last row", 790}}) {
        EditorSession s;
        s.keys(Keys().start().press(f1));
        // One step fewer than the count, because the character being typed when the space bar is
        // read has already sounded. Even a space pressed at once therefore follows one tone.
        s.backend.idle(c.typed_before_space - 1).key(space);
        s.run();
        expect_help_page(s, c.name);
        // The rest of the page appears without adding a tone.
        EXPECT_EQ(s.backend.tones().size(), static_cast<std::size_t>(c.typed_before_space)) << c.name;
    }
}

TEST(Help, EscapeCountsOnlyAfterTheTyping) {
    EditorSession typing;
    // The script ends with the five Esc presses used up and the help page still showing.
    typing.keys(Keys().start().press(f1).press(escape, 5));
    typing.run();
    EXPECT_EQ(typing.con().visible_page(), 1) << "Esc during the typing is read and dropped";

    // Keys after the space bar wait for the end of the typing.
    EditorSession after;
    // The x does not close the page; the Esc after it does.
    after.keys(Keys().start().press(f1).press(space).press("x").press(escape));
    after.run();
    EXPECT_EQ(after.con().visible_page(), 0);
    EXPECT_EQ(after.con().active_page(), 0);
}

TEST(Help, LeavesPageZeroAsItWasAndShowsTheSameListAgain) {
    // Shared by the three sessions and copied before more keys are added, so they differ only in
    // their use of the help page.
    const Keys drawing = Keys().start().paint(5, 5, 4).paint(6, 5, 2).move_to(6, 5);
    EditorSession plain;
    plain.keys(drawing);
    plain.run();

    EditorSession helped;
    helped.keys(Keys(drawing).press(f1).press(space).press(escape));
    helped.run();
    EXPECT_TRUE(helped.page(0).pixels == plain.page(0).pixels) << "page 0 after the help";
    EXPECT_EQ(helped.ed().undo_ready, plain.ed().undo_ready);

    EditorSession twice;
    twice.keys(Keys(drawing).press(f1).press(space).press(escape).press(f1));
    twice.backend.idle(static_cast<int>(total_characters()));
    twice.run();
    expect_help_page(twice, "second time");
    // The first visit, skipped at once, gives 1 tone and the second all 805.
    EXPECT_EQ(twice.backend.tones().size(), 1 + total_characters()) << "typed out again from the start";
}

}  // namespace
}  // namespace editor_test
