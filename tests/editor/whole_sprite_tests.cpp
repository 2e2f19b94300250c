// Replace colour, centre, move to a corner and the two mirrors, with the
// extent they rest on and the undo state they leave.

#include <gtest/gtest.h>

#include "tests/editor/editor_session.h"

namespace editor_test {
namespace {

using namespace console::keys;
using Cells = std::vector<std::vector<int>>;  // column, row, colour

// One row of the tables below. Its keys are played into a session of its own, and the three
// expectations after them describe the field and the undo flag once the last key is done.
struct Case {
    const char* name;
    Keys keys;
    Cells expect;      // cells that must hold these colours
    int other_colour;  // every cell not listed
    int undo_ready;
};

// Each case gets a fresh session, so no field, toggle or undo state leaks from one row to the
// next. The listed cells are checked one by one; the rest are only counted, so a wrong fill
// reports one number instead of up to 50 * 43 failures. The case's name goes into every check,
// since the failing line is the same for all rows.
void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EditorSession s;
        s.keys(c.keys);
        s.run();
        s.expect_cells(c.expect, c.name);
        int others = 0;
        for (int column = 0; column < field_columns; ++column) {
            for (int row = 0; row < field_rows; ++row) {
                bool listed = false;
                // Column and row alone decide whether a cell is listed. Its colour was compared
                // above, so a listed cell of the wrong colour is not counted a second time here.
                for (const auto& e : c.expect) listed = listed || (e[0] == column && e[1] == row);
                if (!listed && s.cell(column, row) != c.other_colour) ++others;
            }
        }
        EXPECT_EQ(others, 0) << c.name << ": cells outside the list not of colour " << c.other_colour;
        EXPECT_EQ(s.ed().undo_ready, c.undo_ready) << c.name;
        // An empty string is the passing result. The check runs after every case, so a command
        // that changes the cells without redrawing the grid fails even if the cells are right.
        EXPECT_EQ(s.grid_mismatch(), "") << c.name;
    }
}

TEST(ReplaceColour, ReplacesTheColourUnderTheCursorEverywhere) {
    run_cases({
        {"on an empty cell every empty cell takes fg_colour",
         Keys::painted({{3, 3, 4}, {5, 5, 1}}).colour(14).move_to(10, 10).press(f6),
         {{3, 3, 4}, {5, 5, 1}},
         14,
         1},
        {"on a coloured cell only that colour changes",
         Keys::painted({{3, 3, 4}, {5, 5, 4}, {6, 6, 1}}).colour(2).move_to(5, 5).press(f6),
         {{3, 3, 2}, {5, 5, 2}, {6, 6, 1}},
         0,
         1},
        {"on a cell of fg_colour nothing changes, yet undo is ready",
         Keys::painted({{0, 0, 15}}).press(f10).press(f10).move_to(0, 0).press(f6),
         {{0, 0, 15}},
         0,
         1},
        {"on an empty field the whole field", Keys().start().colour(9).press(f6), {}, 9, 1},
        {"F8 takes it back", Keys::painted({{3, 3, 4}}).move_to(9, 9).press(f6).press(f8), {{3, 3, 4}}, 0, 0},
        {"in brush mode",
         Keys::painted({{3, 3, 4}}).move_to(3, 3).press(f5).colour(1).press(f6),
         {{3, 3, 1}},
         0,
         1},
    });
}

TEST(CentreSprite, MovesTheExtentToTheMiddle) {
    // Brush mode is switched on for 49 steps and off again, which leaves a row 49 cells wide. In a
    // field 50 wide the left margin is (50 - 49) / 2 = 0 in whole numbers, so the spare column
    // stays on the right.
    Keys row49 = Keys().start().press(f5).press("6", 49).press(f5);
    Cells centred49;
    for (int column = 0; column < 49; ++column) centred49.push_back({column, 21, 15});
    // The new left column is (50 - width) / 2 and the new top row (43 - height) / 2, both rounded
    // down. A single cell lands on (24, 21); the 3 by 2 rectangle of the fourth case starts at
    // (23, 20), and its second cell keeps its distance of two columns and one row.
    run_cases({
        {"a single cell at (0, 0) goes to (24, 21)", Keys::painted({{0, 0, 15}}).press(f9), {{24, 21, 15}}, 0, 0},
        {"a single cell at (49, 42) too", Keys::painted({{49, 42, 3}}).press(f9), {{24, 21, 3}}, 0, 0},
        {"49 wide: left margin 0, right margin 1", row49.press(f9), centred49, 0, 0},
        {"the rectangle keeps its empty cells",
         Keys::painted({{0, 0, 2}, {2, 1, 5}}).press(f9),
         {{23, 20, 2}, {25, 21, 5}},
         0,
         0},
        {"F8 afterwards does nothing", Keys::painted({{0, 0, 15}}).press(f9).press(f8), {{24, 21, 15}}, 0, 0},
        {"a full field stays", Keys().start().press(f6).press(f9), {}, 15, 0},
    });
}

TEST(MoveToCorner, AlternatesBottomRightAndTopLeft) {
    // The extent is columns 10 to 12 and rows 20 to 21. Moving it to the bottom right adds 37 to
    // each column and 21 to each row, so (10, 20) becomes (47, 41) and (12, 21) becomes (49, 42).
    const Keys sprite = Keys::painted({{10, 20, 4}, {12, 21, 6}});
    // A move leaves undo_ready at 0, so the F8 case expects the moved cells and not the earlier
    // ones. In the Home case a second F10 without a reset would go top-left; the cell at (49, 42)
    // shows that Home also set the direction back.
    run_cases({
        {"first F10: bottom-right", Keys(sprite).press(f10), {{47, 41, 4}, {49, 42, 6}}, 0, 0},
        {"second F10: top-left", Keys(sprite).press(f10).press(f10), {{0, 0, 4}, {2, 1, 6}}, 0, 0},
        {"F8 afterwards does nothing", Keys(sprite).press(f10).press(f8), {{47, 41, 4}, {49, 42, 6}}, 0, 0},
        {"after Home the first F10 goes bottom-right again",
         Keys(sprite).press(f10).press(home).press(enter).press(f10),
         {{49, 42, 15}},
         0,
         0},
    });
}

// In brush mode undo_block must not stay the scratch rectangle: strokes
// after the move are undone back to the moved field.
TEST(MoveToCorner, BrushStrokesAfterAMoveUndoToTheMovedField) {
    struct Move {
        const char* name;
        std::string key;
    };
    for (const auto& [name, key] : {Move{"F9", f9}, Move{"F10", f10}}) {
        // These keys are the common start of both sessions. The first stops after the move and
        // serves as the reference; the second adds one brush stroke and F8, and must come back to
        // the same picture.
        const Keys moved = Keys().start().press(f5).type("666").press(key);
        EditorSession before;
        before.keys(moved);
        before.run();
        EditorSession s;
        s.keys(Keys(moved).type("2").press(f8));
        s.run();
        // The whole preview is compared, so a leftover of the rectangle used during the move would
        // show wherever it landed.
        EXPECT_EQ(s.preview(), before.preview()) << name;
        EXPECT_EQ(s.ed().undo_ready, 0) << name;
        EXPECT_EQ(s.grid_mismatch(), "") << name;
    }
}

TEST(MoveToCorner, FullFieldStaysButTheToggleFlips) {
    EditorSession s;
    // F6 on the empty field fills it with one colour, so the extent is the whole field and both
    // corners are the same place. The toggle must still become 1, or the next F10 would count as a
    // first one.
    s.keys(Keys().start().press(f6).press(f10));
    s.run();
    EXPECT_EQ(s.count_cells(15), field_columns * field_rows);
    EXPECT_EQ(s.ed().corner_toggle, 1);
}

TEST(Mirror, TurnsTheSpriteOverWithinItsExtent) {
    const Keys pair = Keys::painted({{3, 5, 2}, {7, 5, 4}});
    const Keys three = Keys::painted({{4, 10, 1}, {4, 12, 3}, {9, 20, 5}});
    // A mirrored column is left + right - column and a mirrored row top + bottom - row, taken from
    // the extent and not from the field. In the first sprite column 3 becomes 3 + 7 - 3 = 7; in
    // the second row 12 becomes 10 + 20 - 12 = 18. Unlike F9 and F10, a mirror leaves undo ready.
    run_cases({
        {"F11 swaps left and right", Keys(pair).press(f11), {{3, 5, 4}, {7, 5, 2}}, 0, 1},
        {"F11 twice is the identity", Keys(pair).press(f11).press(f11), {{3, 5, 2}, {7, 5, 4}}, 0, 1},
        {"F12 swaps top and bottom, columns stay",
         Keys(three).press(f12),
         {{4, 20, 1}, {4, 18, 3}, {9, 10, 5}},
         0,
         1},
        {"F12 in the corner stays in the corner",
         Keys::painted({{0, 0, 1}, {1, 2, 2}}).press(f12),
         {{0, 2, 1}, {1, 0, 2}},
         0,
         1},
        {"F11 then F8 gives the unmirrored sprite", Keys(pair).press(f11).press(f8), {{3, 5, 2}, {7, 5, 4}}, 0, 0},
        {"F12 then F8 likewise", Keys(three).press(f12).press(f8), {{4, 10, 1}, {4, 12, 3}, {9, 20, 5}}, 0, 0},
    });
}

// On scattered sprites: a mirror applied twice and F9 applied twice change
// nothing more than once does; F9 keeps every cell's colour.
TEST(WholeSprite, PropertiesOnScatteredSprites) {
    // The fixed seed gives the same four sprites on each run, so a failure named by sprite number
    // can be repeated.
    unsigned seed = 12345;
    auto next = [&seed](int below) {
        // Unsigned arithmetic wraps by definition, which this generator relies on; with a signed
        // seed the overflow would be undefined. The result is taken from bit 16 upwards because
        // the low bits of such a generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(below));
    };
    for (int sprite_number = 0; sprite_number < 4; ++sprite_number) {
        Cells cells;
        // The ranges keep each cell inside the field: the largest column is 29 + 19 = 48 and the
        // largest row 24 + 17 = 41. Changing one of these limits means checking the sum against 49
        // and 42.
        const int left = next(30), top = next(25);
        // Colours run from 1 to 15, as 0 is the empty cell. The same cell may be drawn twice; this
        // does no harm, since the results are compared with a session painted from the same list.
        for (int k = 0; k < 12; ++k) cells.push_back({left + next(20), top + next(18), 1 + next(15)});
        const std::string name = "sprite " + std::to_string(sprite_number);
        EditorSession original;
        original.keys(Keys::painted(cells));
        original.run();
        for (const auto& key : {f11, f12}) {
            EditorSession twice;
            twice.keys(Keys::painted(cells).press(key).press(key));
            twice.run();
            EXPECT_EQ(twice.preview(), original.preview()) << name << ": mirror twice";
            EXPECT_EQ(twice.grid_mismatch(), "") << name;
        }
        EditorSession once;
        once.keys(Keys::painted(cells).press(f9));
        once.run();
        EditorSession centred_twice;
        centred_twice.keys(Keys::painted(cells).press(f9).press(f9));
        centred_twice.run();
        // A centred extent has the margins F9 would compute again, so the second press must move
        // it by nothing, also where an odd remainder makes the margins unequal.
        EXPECT_EQ(centred_twice.preview(), once.preview()) << name << ": F9 twice";
        // Equal counts for each colour show that no cell was lost at an edge or overwritten by the
        // move, without working out where it went.
        for (int colour = 1; colour < 16; ++colour) {
            EXPECT_EQ(once.count_cells(colour), original.count_cells(colour)) << name << ": colour " << colour;
        }
    }
}

TEST(Extent, OfASingleCellInTheLastColumnAndRow) {
    EditorSession s;
    // F11 is pressed so that the extent is computed. With left = right = 49 the mirrored column is
    // 49 + 49 - 49 = 49, so the cell stays where it is.
    s.keys(Keys::painted({{49, 42, 7}}).press(f11));
    s.run();
    EXPECT_EQ(s.ed().extent_left, 49);
    EXPECT_EQ(s.ed().extent_right, 49);
    EXPECT_EQ(s.ed().extent_top, 42);
    EXPECT_EQ(s.ed().extent_bottom, 42);
    EXPECT_EQ(s.cell(49, 42), 7);
}

// F9 to F12 refuse an empty field: the red message for a second, and
// nothing else changes, not even the undo state.
TEST(Extent, EmptyFieldIsRefusedWithAMessage) {
    const std::string message = "Sprite-Feld ist leer!";
    for (const auto& key : {f9, f10, f11, f12}) {
        // The key's second byte tells the four apart. It goes through unsigned char because a
        // plain char may be signed and would print as a negative number.
        const std::string name = "scan code " + std::to_string(static_cast<unsigned char>(key[1]));
        EditorSession s;
        // Minus one stands for not seen yet, since 0 is a possible time of the virtual clock.
        double shown_at = -1;
        double gone_at = -1;
        bool red = false;
        // The message comes and goes while the keys are still running, so it can't be found after
        // run(). The hook looks at each presented frame and notes the first one with the message
        // and the first one without it afterwards.
        s.backend.on_present = [&](const console::Frame&) {
            const bool shown = s.con().display_mode() == console::DisplayMode::graphics &&
                               text_at(s.con(), 4, 56, message.size()) == message;
            if (shown && shown_at < 0) {
                shown_at = s.backend.now();
                for (int x = 55 * 8; x < 76 * 8; ++x) red = red || s.page(0).at(x, 3 * 14 + 5) == 4;
            }
            if (!shown && shown_at >= 0 && gone_at < 0) gone_at = s.backend.now();
        };
        // Undo is ready and holds cell (0, 0) while the field is empty.
        s.keys(Keys().start().press(enter).press("4").press(space).press(key).press(f8));
        s.run();
        ASSERT_GE(shown_at, 0) << name;
        EXPECT_TRUE(red) << name;
        // The message should stand for about 18 ticks; one tick either way is allowed, as it may
        // begin or end in the middle of a tick.
        EXPECT_GE(gone_at - shown_at, 17 / machine::ticks_per_second) << name;
        EXPECT_LE(gone_at - shown_at, 19 / machine::ticks_per_second) << name;
        EXPECT_EQ(text_at(s.con(), 4, 56, 21), std::string(21, ' ')) << name << ": the message is removed";
        EXPECT_EQ(s.cell(0, 0), 15) << name << ": F8 afterwards still restores the snapshot";
        EXPECT_EQ(s.count_cells(0), field_columns * field_rows - 1) << name;
        EXPECT_EQ(s.ed().corner_toggle, 0) << name;
        EXPECT_EQ(s.grid_mismatch(), "") << name;
    }
}

}  // namespace
}  // namespace editor_test
