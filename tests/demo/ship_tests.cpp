// The ship as the demo shows it: zoom, quarter turns, centring and holes,
// each checked on the picture the demo puts on the screen.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/keys.h"
#include "demo/ship.h"
#include "tests/demo/demo_scenario.h"

namespace demo::testing {
namespace {

// Reference transformations on picture rows, independent of the demo's grids.
ShipRows doubled(const ShipRows& rows) {
    ShipRows result;
    // Every cell becomes a 2 x 2 block: "4F." gives "44FF..", and that row is added twice.
    for (const std::string& row : rows) {
        std::string wide;
        for (char cell : row) wide += std::string(2, cell);
        result.push_back(wide);
        result.push_back(wide);
    }
    return result;
}

// A quarter turn clockwise: the left column, read bottom-up, becomes the top row.
ShipRows turned(const ShipRows& rows) {
    // There is one result row for each source column, so rows must not be empty and all its rows
    // need the same length. {"4F.", ".F1"} becomes {".4", "FF", "1."}.
    ShipRows result(rows[0].size());
    for (std::size_t c = 0; c < rows[0].size(); ++c) {
        // The index is unsigned, so it is tested before it is lowered; a test for r >= 0 would
        // never end the loop.
        for (std::size_t r = rows.size(); r-- > 0;) result[c] += rows[r][c];
    }
    return result;
}

// Builds a ship in which neighbouring cells differ, so that a shifted, swapped or mirrored cell
// shows up in the picture. Colours rise by 3 along a row and by 5 down a column, modulo 16: row 0
// starts 0, 3, 6, 9.
ShipRows pattern_ship(int width, int height) {
    ShipRows rows(height, std::string(width, '.'));
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) rows[r][c] = "0123456789ABCDEF"[(3 * c + 5 * r) % 16];
    }
    // Colour 0 is written as "." in picture rows, so the zeros of the pattern become holes.
    for (std::string& row : rows) {
        for (char& cell : row) cell = cell == '0' ? '.' : cell;
    }
    return rows;
}

const ShipRows example = {"4F.", ".F1"};


// Two runs that must end in the same picture, each with its own ship and keys. The second run is
// often the simpler one and serves as the reference.
struct SamePicture {
    const char* name;
    ShipRows ship;
    Keys keys;
    ShipRows other_ship;
    Keys other_keys;
};

class ShipPictureTest : public DemoScenario {};

TEST_F(ShipPictureTest, KeySequencesThatGiveTheSamePicture) {
    // Several cases first move the ship to a limit and then zoom or turn it. They match a run
    // without moves because zooming and turning put the ship back in the centre.
    const SamePicture cases[] = {
        {"z twice gives the loaded ship back", example, {"z", "z"}, example, {}},
        {"d four times gives the loaded ship back", example, {"d", "d", "d", "d"}, example, {}},
        {"d turns a quarter clockwise", example, {"d"}, {".4", "FF", "1."}, {}},
        {"z doubles every cell", example, {"z"}, doubled(example), {}},
        {"z d z equals d", example, {"z", "d", "z"}, example, {"d"}},
        {"a doubled ship turns and stays doubled", example, {"z", "d"}, example, {"d", "z"}},
        {"a doubled ship turned four times", example, {"z", "d", "d", "d", "d"}, example, {"z"}},
        {"1 x 3 turned is 3 x 1 with its top at the right", {"A", "B", "C"}, {"d"}, {"CBA"}, {}},
        {"1 x 1 doubled is 2 x 2", {"5"}, {"z"}, {"55", "55"}, {}},
        {"1 x 1 is unchanged by d", {"5"}, {"d"}, {"5"}, {}},
        {"z z centres a ship moved off the left", example, repeated("4", 200) + Keys{"z", "z"}, example, {}},
        {"d centres a ship moved off the bottom", example, repeated("2", 200) + Keys{"d"}, turned(example), {}},
        {"z centres a ship moved off the top right",
         example,
         repeated("9", 300) + Keys{"z"},
         doubled(example),
         {}},
    };
    for (const SamePicture& c : cases) {
        SCOPED_TRACE(c.name);
        write_ship(c.ship);
        const auto outcome = play(c.keys);
        // Both runs read the same file name, so the second ship may be written only after the
        // first run is over. The first outcome holds its own copy of the picture.
        write_ship(c.other_ship);
        const auto other = play(c.other_keys);
        EXPECT_TRUE(same_picture(outcome->picture, other->picture));
    }
}

// Here the expected picture is built from rows and a corner rather than by a second run of the
// demo, so an error common to two runs would still be noticed.
struct Placement {
    const char* name;
    ShipRows ship;
    Keys keys;
    ShipRows shown;
    int x;
    int y;
};

TEST_F(ShipPictureTest, ShipIsDrawnCentredOverTheBackdrop) {
    const ShipRows largest = pattern_ship(50, 43);
    // The corner is (640 - width) / 2 and (350 - height) / 2, rounded down. The largest sprite, 50
    // x 43, lands at (295, 153); doubled to 100 x 86 it lands at (270, 132), and turned to 86 x
    // 100 at (277, 125).
    const Placement cases[] = {
        {"1 x 1 around (319, 174)", {"F"}, {}, {"F"}, 319, 174},
        {"even width and odd height", {"4F.", ".F1"}, {}, {"4F.", ".F1"}, 318, 174},
        {"1 x 3", {"A", "B", "C"}, {}, {"A", "B", "C"}, 319, 173},
        {"holes show the backdrop", {"1.1", "1.1", "111"}, {}, {"1.1", "1.1", "111"}, 318, 173},
        {"the editor's largest sprite", largest, {}, largest, 295, 153},
        {"the largest sprite doubled", largest, {"z"}, doubled(largest), 270, 132},
        {"the largest sprite doubled and turned", largest, {"z", "d"}, turned(doubled(largest)), 277, 125},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        write_ship(c.ship);
        const auto outcome = play(c.keys);
        EXPECT_TRUE(same_picture(outcome->picture, picture_with_ship(c.shown, c.x, c.y)));
    }
}

TEST_F(ShipPictureTest, AnAllEmptyShipDrawsNothing) {
    write_ship({"...", "..."});
    EXPECT_TRUE(same_picture(play({})->picture, backdrop_picture()));
}

// The grid bound must stay 99, twice the longer side of 50 less one, through every zoom and turn.
// The last index of the doubled ship, 99, then fits whichever way the ship lies.
TEST_F(ShipPictureTest, LargestSpriteHasRoomForItsDoubleInBothOrientations) {
    write_ship(pattern_ship(50, 43));
    struct Size {
        Keys keys;
        int width;
        int height;
    };
    for (const Size& size : {Size{{}, 50, 43}, Size{{"z"}, 100, 86}, Size{{"z", "d"}, 86, 100},
                             Size{{"d", "z"}, 86, 100}, Size{{"z", "d", "z"}, 43, 50}}) {
        SCOPED_TRACE(::testing::PrintToString(size.keys));
        const auto outcome = play(size.keys);
        const Ship& ship = outcome->state.ship;
        EXPECT_EQ(ship.grid_bound, 99);
        EXPECT_EQ(ship.ship_width, size.width);
        EXPECT_EQ(ship.ship_height, size.height);
        // A side over 50 can only belong to the doubled ship, so the size tells which zoom_state
        // to expect: 86 x 100 gives 1, 43 x 50 gives 0.
        EXPECT_EQ(ship.zoom_state, size.width > 50 || size.height > 50 ? 1 : 0);
    }
}

// The rows of the ship's rectangle in its grid.
ShipRows rows_of(const Ship& ship) {
    // last_row and last_col are the last indices used, hence the + 1. The grid is addressed column
    // first, the strings row first.
    ShipRows rows(ship.last_row + 1, std::string(ship.last_col + 1, '.'));
    for (int c = 0; c <= ship.last_col; ++c) {
        for (int r = 0; r <= ship.last_row; ++r) {
            const int cell = ship.ship_grid.at(c, r);
            if (cell != 0) rows[r][c] = "0123456789ABCDEF"[cell];
        }
    }
    return rows;
}

// Any sequence of zooms and turns leaves the loaded ship turned by the number
// of turns and doubled while zoom_state is 1, since zoom and turn commute.
TEST(ShipProperty, ZoomsAndTurnsInAnyOrderAgreeWithTheReference) {
    // The fixed seed makes a failing trial come back on the next run with the same standard
    // library.
    std::mt19937 random(20261222);
    for (int trial = 0; trial < 200; ++trial) {
        const int width = std::uniform_int_distribution<int>(1, 50)(random);
        const int height = std::uniform_int_distribution<int>(1, 43)(random);
        ShipRows loaded(height, std::string(width, '.'));
        for (std::string& row : loaded) {
            for (char& cell : row) cell = ".123456789ABCDEF"[std::uniform_int_distribution<int>(0, 15)(random)];
        }
        // make_ship takes the last column and row, not the sizes: a 50 x 43 ship is made with 49
        // and 42.
        Ship ship = make_ship(width - 1, height - 1);
        for (int c = 0; c < width; ++c) {
            for (int r = 0; r < height; ++r)
                ship.ship_grid.at(c, r) = static_cast<std::uint8_t>(cell_colour(loaded[r][c]));
        }
        prepare_ship(ship);
        std::string keys;
        int turns = 0;
        for (int step = 0; step < 12; ++step) {
            const bool zoom = std::uniform_int_distribution<int>(0, 1)(random) == 1;
            keys += zoom ? 'z' : 'd';
            if (zoom) {
                zoom_ship(ship);
            } else {
                turn_ship(ship);
                ++turns;
            }
            // The expected rows are worked out afresh from the loaded ship after every step, so a
            // fault that a later step would undo is still caught. Doubling follows the ship's own
            // zoom_state, which means flag and grid have to agree.
            ShipRows expected = loaded;
            for (int t = 0; t < turns % 4; ++t) expected = turned(expected);
            if (ship.zoom_state == 1) expected = doubled(expected);
            ASSERT_EQ(rows_of(ship), expected) << width << " x " << height << " after " << keys;
            // The longer side must fit the square grid after each step, since a turn swaps width
            // and height.
            ASSERT_LE(std::max(ship.last_col, ship.last_row), ship.grid_bound) << keys;
            ASSERT_EQ(ship.ship_x, (640 - ship.ship_width) / 2) << keys;
            ASSERT_EQ(ship.ship_y, (350 - ship.ship_height) / 2) << keys;
        }
    }
}

}  // namespace
}  // namespace demo::testing
