// The area fill: bounded by cells of fg_colour, 4-connected, inside the field.

#include <gtest/gtest.h>

#include "tests/editor/editor_session.h"

namespace editor_test {
namespace {

using namespace console::keys;
using Cells = std::vector<std::vector<int>>;  // column, row, colour

// A square ring of one colour, corners (10, 10) and (14, 14).
Cells square_ring(int colour) {
    Cells cells;
    for (int k = 10; k <= 14; ++k) {
        cells.push_back({k, 10, colour});
        cells.push_back({k, 14, colour});
        // The top and bottom rows already hold the corners, so the sides add only rows 11 to 13:
        // 16 cells in all, none twice.
        if (k != 10 && k != 14) {
            cells.push_back({10, k, colour});
            cells.push_back({14, k, colour});
        }
    }
    return cells;
}

// A diamond of diagonal steps around (20, 20): cells touch only at corners.
Cells diamond(int colour) {
    // These are the 12 cells with |column - 20| + |row - 20| = 3. A fill that also stepped
    // diagonally would slip between them.
    return {{20, 17, colour}, {21, 18, colour}, {22, 19, colour}, {23, 20, colour},
            {22, 21, colour}, {21, 22, colour}, {20, 23, colour}, {19, 22, colour},
            {18, 21, colour}, {17, 20, colour}, {18, 19, colour}, {19, 18, colour}};
}

bool inside_square(int column, int row) { return column > 10 && column < 14 && row > 10 && row < 14; }
// Distance 3 is the diamond itself, so the 13 cells below that are its inside.
bool inside_diamond(int column, int row) { return std::abs(column - 20) + std::abs(row - 20) < 3; }
bool on(const Cells& cells, int column, int row) {
    for (const auto& c : cells) {
        if (c[0] == column && c[1] == row) return true;
    }
    return false;
}

struct FillCase {
    const char* name;
    Keys keys;
    // The expected colour of every cell.
    std::function<int(int column, int row)> colour;
};

TEST(AreaFill, FillsWhatTheBorderColourEncloses) {
    const Cells ring = square_ring(12);
    // One spot lies inside the ring, to be painted over, the other outside it, to stay as it is.
    // Painting them leaves colour 3 selected, so their case picks 12 again before F7.
    const Cells ring_with_spot = [&] {
        Cells c = ring;
        c.push_back({12, 12, 3});
        c.push_back({30, 30, 3});
        return c;
    }();
    const Cells dia = diamond(12);
    // The current colour is both the paint and the border, and Keys::painted leaves the last
    // cell's colour selected, so the plain ring cases need no colour call. With colour 0 the empty
    // cells are the border: from (10, 12) the fill runs along the ring and erases it, while from
    // the empty (12, 12) it stops at once.
    const std::vector<FillCase> cases = {
        {"an empty field fills whole", Keys().start().colour(12).move_to(30, 5).press(f7),
         [](int, int) { return 12; }},
        {"inside a ring only the inside", Keys::painted(ring).move_to(12, 12).press(f7),
         [&](int c, int r) { return on(ring, c, r) || inside_square(c, r) ? 12 : 0; }},
        {"outside a ring everything but the inside", Keys::painted(ring).move_to(0, 42).press(f7),
         [&](int c, int r) { return inside_square(c, r) ? 0 : 12; }},
        {"a ring of diagonal steps holds", Keys::painted(dia).move_to(20, 20).press(f7),
         [&](int c, int r) { return on(dia, c, r) || inside_diamond(c, r) ? 12 : 0; }},
        {"a ring of diagonal steps holds from outside", Keys::painted(dia).move_to(49, 0).press(f7),
         [&](int c, int r) { return inside_diamond(c, r) && !on(dia, c, r) ? 0 : 12; }},
        {"cells of a third colour are painted over",
         Keys::painted(ring_with_spot).colour(12).move_to(12, 11).press(f7),
         [&](int c, int r) { return c == 30 && r == 30 ? 3 : (on(ring, c, r) || inside_square(c, r) ? 12 : 0); }},
        {"on a cell of fg_colour nothing changes", Keys::painted(ring).move_to(10, 10).press(f7),
         [&](int c, int r) { return on(ring, c, r) ? 12 : 0; }},
        {"fg_colour 0 on a shape erases the shape", Keys::painted(ring).colour(0).move_to(10, 12).press(f7),
         [](int, int) { return 0; }},
        {"fg_colour 0 on an empty cell does nothing", Keys::painted(ring).colour(0).move_to(12, 12).press(f7),
         [&](int c, int r) { return on(ring, c, r) ? 12 : 0; }},
    };
    for (const FillCase& fc : cases) {
        EditorSession s;
        s.keys(fc.keys);
        s.run();
        int wrong = 0;
        for (int column = 0; column < field_columns; ++column) {
            for (int row = 0; row < field_rows; ++row) {
                // ++wrong runs for each mismatch, but only the first three are printed; the check
                // after the loops reports the total.
                if (s.cell(column, row) != fc.colour(column, row) && ++wrong <= 3) {
                    ADD_FAILURE() << fc.name << ": cell (" << column << ", " << row << ") is "
                                  << s.cell(column, row) << ", expected " << fc.colour(column, row);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << fc.name;
        // Expected also in the cases where the fill changes nothing.
        EXPECT_EQ(s.ed().undo_ready, 1) << fc.name;
        // The lines at x 499 and 550 and at y 149 and 193 enclose the 50 x 43 pixels of the
        // preview, one for each cell. A fill that ran past the edge of the field would colour
        // them; the empty field case reaches all four edges.
        for (int x = 499; x <= 550; ++x) {
            EXPECT_EQ(s.page(0).at(x, 149), 0) << fc.name << ": frame above the preview";
            EXPECT_EQ(s.page(0).at(x, 193), 0) << fc.name << ": frame below the preview";
        }
        for (int y = 149; y <= 193; ++y) {
            EXPECT_EQ(s.page(0).at(499, y), 0) << fc.name << ": frame left of the preview";
            EXPECT_EQ(s.page(0).at(550, y), 0) << fc.name << ": frame right of the preview";
        }
        // cell() reads only the preview, so this checks that the large grid was repainted to
        // match.
        EXPECT_EQ(s.grid_mismatch(), "") << fc.name;
    }
}

// Both sessions play the same script up to F7 and F8, so a difference in the preview can only come
// from those two keys.
TEST(AreaFill, UndoRestoresThePictureBeforeTheFill) {
    for (int start_column : {12, 10}) {  // inside the ring, and on it (nothing painted)
        EditorSession before;
        const Keys ring = Keys::painted(square_ring(5)).move_to(start_column, 12);
        before.keys(ring);
        before.run();
        EditorSession after;
        after.keys(Keys(ring).press(f7).press(f8));
        after.run();
        EXPECT_EQ(after.preview(), before.preview()) << "start column " << start_column;
        // F8 uses up the undo, also when the fill painted nothing.
        EXPECT_EQ(after.ed().undo_ready, 0) << "start column " << start_column;
        EXPECT_EQ(after.grid_mismatch(), "") << "start column " << start_column;
    }
}

}  // namespace
}  // namespace editor_test
