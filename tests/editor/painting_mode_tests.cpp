// Painting mode: cursor moves, setting and clearing cells, brush mode, Home,
// undo of the drawing keys and Alt+X.

#include <gtest/gtest.h>

#include "tests/editor/editor_session.h"

namespace editor_test {
namespace {

using namespace console::keys;

// Used for two units: cells for a starting place and pixels for the cursor. A cell is 8 pixels
// wide and high, so cell (49, 42) is the cursor position (392, 336).
struct Position {
    int x;
    int y;
};

// From a starting cell, keys that must leave the cursor at the given place.
struct MoveCase {
    const char* name;
    Position from;  // cell column and row
    std::string keys;
    Position expect;  // pixels
};

TEST(PaintingMode, CursorMovesStopAtEdgesAndCorners) {
    // The digits move as they lie on the number pad: 8 up, 2 down, 4 left, 6 right and the corners
    // diagonally. A diagonal moves only if both of its directions are free, so 9 on the top row
    // stays put instead of going right. "7931" from cell (10, 10) goes through (9, 9), (10, 8) and
    // (11, 9) back to (10, 10).
    const MoveCase cases[] = {
        {"top-left: up, left and the diagonals away from the field", {0, 0}, "84791", {0, 0}},
        {"bottom-right: down, right and the diagonals away", {49, 42}, "26319", {392, 336}},
        {"top-right: up, right, 9, 7, 3", {49, 0}, "86973", {392, 0}},
        {"bottom-left: down, left, 1, 3, 7", {0, 42}, "24137", {0, 336}},
        {"9 on the top row does not slide right", {10, 0}, "9", {80, 0}},
        {"3 on the last column does not slide down", {49, 10}, "3", {392, 80}},
        {"1 on the first column does not slide down", {0, 10}, "1", {0, 80}},
        {"7 on the top row does not slide left", {10, 0}, "7", {80, 0}},
        {"each straight move is one cell", {10, 10}, "8", {80, 72}},
        {"every diagonal inside the field", {10, 10}, "7931", {80, 80}},
        {"diagonal 3", {10, 10}, "3", {88, 88}},
        {"5 and 0 do not move", {10, 10}, "50", {80, 80}},
    };
    for (const MoveCase& c : cases) {
        EditorSession s;
        s.keys(Keys().start().move_to(c.from.x, c.from.y).type(c.keys));
        s.run();
        EXPECT_EQ(s.ed().cursor_x, c.expect.x) << c.name;
        EXPECT_EQ(s.ed().cursor_y, c.expect.y) << c.name;
        // All 2150 cells must still be 0.
        EXPECT_EQ(s.count_cells(0), field_columns * field_rows) << c.name << ": moves paint nothing";
        EXPECT_EQ(s.grid_mismatch(), "") << c.name;
    }
}

TEST(PaintingMode, EnterAndSpaceSetClearAndAdvance) {
    struct Case {
        const char* name;
        Keys keys;
        // Besides the cell that was painted, some entries name a neighbour with the colour it must
        // keep, such as {1, 0, 0} for the cell the cursor has moved on to.
        std::vector<std::vector<int>> cells;  // column, row, colour
        Position cursor;
    };
    // From column 49 of row 3 the cursor goes to column 0 of row 4, which is pixel (0, 32). The
    // last cell has no successor, so the cursor stays there. That is why Enter and then the space
    // bar act on the same cell in the fifth case and leave it at 0.
    const Case cases[] = {
        {"Enter sets the cell in fg_colour and moves right",
         Keys().start().press(enter),
         {{0, 0, 15}, {1, 0, 0}},
         {8, 0}},
        {"Enter in column 49 wraps to column 0 of the next row",
         Keys().start().move_to(49, 3).press(enter),
         {{49, 3, 15}, {0, 4, 0}},
         {0, 32}},
        {"Enter on the last cell paints it and stays",
         Keys().start().move_to(49, 42).press(enter),
         {{49, 42, 15}},
         {392, 336}},
        {"the space bar clears and advances like Enter",
         Keys().start().paint(0, 0, 15).paint(1, 0, 15).paint(2, 0, 15).move_to(1, 0).press(space),
         {{0, 0, 15}, {1, 0, 0}, {2, 0, 15}},
         {16, 0}},
        {"the space bar on the last cell stays",
         Keys().start().move_to(49, 42).press(enter).press(space),
         {{49, 42, 0}},
         {392, 336}},
        {"the chosen colour", Keys().start().colour(4).press(enter), {{0, 0, 4}}, {8, 0}},
    };
    for (const Case& c : cases) {
        EditorSession s;
        s.keys(c.keys);
        s.run();
        s.expect_cells(c.cells, c.name);
        EXPECT_EQ(s.ed().cursor_x, c.cursor.x) << c.name;
        EXPECT_EQ(s.ed().cursor_y, c.cursor.y) << c.name;
        // Clearing a cell can be undone just like setting one.
        EXPECT_EQ(s.ed().undo_ready, 1) << c.name;
        EXPECT_EQ(s.grid_mismatch(), "") << c.name;
    }
}

TEST(PaintingMode, BrushPaintsTheCellsLeftBehind) {
    EditorSession s;
    // Each digit first paints the cell under the cursor and then moves. Five steps to the right
    // paint columns 0 to 4 and leave the cursor in column 5, at pixel 40.
    s.keys(Keys().start().press(f5).type("66666"));
    s.run();
    for (int column = 0; column < 5; ++column) EXPECT_EQ(s.cell(column, 0), 15) << "column " << column;
    EXPECT_EQ(s.cell(5, 0), 0) << "the cursor cell stays unpainted until the next digit";
    EXPECT_EQ(s.ed().cursor_x, 40);
    EXPECT_EQ(s.count_cells(15), 5);
    EXPECT_EQ(s.grid_mismatch(), "");
}

TEST(PaintingMode, BrushKeysOtherThanMoves) {
    struct Case {
        const char* name;
        Keys keys;
        std::vector<std::vector<int>> cells;
        // How many cells of the field end up coloured, so that paint in a cell not listed is
        // noticed too.
        int painted;
    };
    // In the mirror case the first 6 paints column 0 in 15 and the second paints column 1 in 4.
    // F11 then swaps the two where they are, inside the sprite's own extent and not across the
    // whole field. In the help case the closing 6 still paints, so the brush has stayed on while
    // the help was open.
    const Case cases[] = {
        {"5 paints the cursor cell", Keys().start().move_to(3, 3).press(f5).type("5"), {{3, 3, 15}}, 1},
        {"a blocked move paints the cursor cell", Keys().start().press(f5).type("8"), {{0, 0, 15}}, 1},
        {"Enter and the space bar do nothing", Keys().start().press(f5).press(enter).press(space), {}, 0},
        {"0 does nothing", Keys().start().press(f5).type("0"), {}, 0},
        {"F5 again ends brush mode", Keys().start().press(f5).press(f5).type("666"), {}, 0},
        {"the palette works in brush mode", Keys().start().press(f5).colour(2).type("3"), {{0, 0, 2}}, 1},
        {"the mirrors work in brush mode",
         Keys().start().press(f5).type("6").colour(4).type("6").press(f11),
         {{0, 0, 4}, {1, 0, 15}},
         2},
        {"the help works in brush mode",
         Keys().start().press(f5).press(f1).press(space).press(escape).type("6"),
         {{0, 0, 15}},
         1},
    };
    for (const Case& c : cases) {
        EditorSession s;
        s.keys(c.keys);
        s.run();
        s.expect_cells(c.cells, c.name);
        EXPECT_EQ(s.count_cells(0), field_columns * field_rows - c.painted) << c.name;
        EXPECT_EQ(s.grid_mismatch(), "") << c.name;
    }
}

TEST(PaintingMode, UndoOfDrawingKeys) {
    struct Case {
        const char* name;
        Keys keys;
        std::vector<std::vector<int>> cells;
        int undo_ready;
    };
    // Undo goes back one action only and is then used up. In brush mode the whole path since the
    // brush was switched on counts as that one action: "2222" after an Enter paints rows 0 to 3 of
    // column 1, and one F8 removes them all but keeps cell (0, 0). Switching the brush off and on
    // again begins a new action, so the path "66" survives in the next case. Choosing a colour
    // with F4 in between does not use up the undo.
    const Case cases[] = {
        {"F8 at start does nothing", Keys().start().press(f8), {}, 0},
        {"F8 takes back one Enter", Keys().start().press(enter).press(f8), {{0, 0, 0}}, 0},
        {"a second F8 does nothing",
         Keys().start().press(enter).press(enter).press(f8).press(f8),
         {{0, 0, 15}, {1, 0, 0}},
         0},
        {"F8 after the space bar brings the cell back",
         Keys().start().press(enter).move_to(0, 0).press(space).press(f8),
         {{0, 0, 15}},
         0},
        {"one F8 takes back the whole brush path",
         Keys().start().press(enter).press(f5).type("2222").press(f8),
         {{0, 0, 15}, {1, 0, 0}, {1, 2, 0}},
         0},
        {"only what was painted since the last switch-on",
         Keys().start().press(f5).type("66").press(f5).press(f5).type("22").press(f8),
         {{0, 0, 15}, {1, 0, 15}, {2, 0, 0}, {2, 1, 0}},
         0},
        {"F4 between an action and F8", Keys().start().press(enter).colour(3).press(f8), {{0, 0, 0}}, 0},
    };
    for (const Case& c : cases) {
        EditorSession s;
        s.keys(c.keys);
        s.run();
        s.expect_cells(c.cells, c.name);
        EXPECT_EQ(s.ed().undo_ready, c.undo_ready) << c.name;
        EXPECT_EQ(s.grid_mismatch(), "") << c.name;
    }
}

TEST(PaintingMode, HomeClearsTheFieldAndF8BringsItBack) {
    EditorSession before;
    // Leaves everything that Home resets at some other value: the colour is 4, the brush is on,
    // the cursor has moved and F10 has set the corner toggle.
    const Keys drawing = Keys().start().colour(4).paint(3, 3, 4).paint(10, 20, 9).press(f5).type("6").press(f10);
    before.keys(drawing);
    before.run();
    const std::vector<int> picture = before.preview();
    const int toggle = before.ed().corner_toggle;
    // Without this the later check for 0 would prove nothing, as the toggle might never have been
    // set.
    ASSERT_EQ(toggle, 1);

    EditorSession reset;
    // The same drawing is replayed in a new session each time, so the picture from the first one
    // can serve as the reference.
    reset.keys(Keys(drawing).press(home));
    reset.run();
    EXPECT_EQ(reset.count_cells(0), field_columns * field_rows) << "Home empties the field";
    EXPECT_EQ(reset.ed().undo_ready, 1);
    EXPECT_EQ(reset.ed().fg_colour, 15);
    EXPECT_EQ(reset.ed().brush_mode, 0);
    EXPECT_EQ(reset.ed().corner_toggle, 0);
    EXPECT_EQ(reset.ed().cursor_x, 0);
    EXPECT_EQ(reset.ed().cursor_y, 0);

    EditorSession undo;
    undo.keys(Keys(drawing).press(home).press(f8));
    undo.run();
    // F8 brings back the cells but not the rest of the state. Colour and cursor keep the values
    // that Home gave them.
    EXPECT_EQ(undo.preview(), picture) << "F8 after Home restores the old field";
    EXPECT_EQ(undo.ed().fg_colour, 15);
    EXPECT_EQ(undo.ed().cursor_x, 0);
    EXPECT_EQ(undo.ed().undo_ready, 0);
    EXPECT_EQ(undo.grid_mismatch(), "");
}

TEST(PaintingMode, OtherKeysChangeNothing) {
    EditorSession s;
    // Enter comes first so that there is a painted cell to lose and the cursor stands at 8, away
    // from the edge. The arrow keys are among those ignored, since only digits move the cursor
    // here. "G" has the value of the scan code of Home and must still count as a plain letter, or
    // the field would be emptied.
    s.keys(Keys()
               .start()
               .press(enter)
               .press(cursor_left)
               .press(cursor_right)
               .press(end)
               .press(insert)
               .press(del)
               .press(cursor_up)
               .type("xX\tG")
               .press(backspace)
               .press(escape));
    s.run();
    EXPECT_EQ(s.ed().cursor_x, 8);
    EXPECT_EQ(s.count_cells(15), 1);
    EXPECT_EQ(s.grid_mismatch(), "");
}

TEST(PaintingMode, AltXClearsTheScreenAndEnds) {
    EditorSession s;
    // The last Enter is there to be left over. Only with a key still waiting can the test tell an
    // end caused by Alt+X from a script that simply ran out.
    s.keys(Keys().start().press(enter).press(alt_x).press(enter));
    s.run();
    EXPECT_FALSE(s.script_ended()) << "Alt+X ends the program before the script runs out";
    EXPECT_EQ(s.exit_code(), 0);
    EXPECT_FALSE(s.backend.script_used_up()) << "the key after Alt+X is never read";
}

}  // namespace
}  // namespace editor_test
