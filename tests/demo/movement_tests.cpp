// Moving the ship with the digit keys: steps of 2 pixels, limits that let it
// leave the screen completely on every side, diagonals that need both limits.

#include <string>
#include <vector>

#include "console/keys.h"
#include "tests/demo/demo_scenario.h"

namespace demo::testing {
namespace {

// Width 1, height 3: centred at (319, 173), both odd.
const ShipRows odd_ship = {"A", "B", "C"};
// Width 3, height 2: centred at (318, 174), both even.
const ShipRows even_ship = {"4F.", ".F1"};

// The default of 400 passes is more than any limit here needs: the longest run, from x 319 to 641
// in steps of 2, takes 161. The passes left over show that the ship stays at its limit.
Keys held(const std::string& key, int times = 400) { return repeated(key, times); }

// One case: the ship written to SHIP.SPT, the keys played on it, and the top left corner (x, y)
// expected afterwards.
struct Movement {
    const char* name;
    ShipRows ship;
    Keys keys;
    int x;
    int y;
};

class MovementTest : public DemoScenario {};

TEST_F(MovementTest, StepsAndLimits) {
    // Steps of 2 keep a coordinate odd or even, so each limit is tried with both. At x 639 a step
    // right is still taken and ends at 641, while 640 is already a stop. A diagonal moves both
    // coordinates or neither: 88 steps of "9" take y from 173 to -3 and x from 319 to 495, where
    // both stop.
    const Movement cases[] = {
        {"no key", odd_ship, {}, 319, 173},
        {"8 up", odd_ship, {"8"}, 319, 171},
        {"2 down", odd_ship, {"2"}, 319, 175},
        {"4 left", odd_ship, {"4"}, 317, 173},
        {"6 right", odd_ship, {"6"}, 321, 173},
        {"7 up left", odd_ship, {"7"}, 317, 171},
        {"9 up right", odd_ship, {"9"}, 321, 171},
        {"3 down right", odd_ship, {"3"}, 321, 175},
        {"1 down left", odd_ship, {"1"}, 317, 175},
        {"odd x stops right at 641", odd_ship, held("6"), 641, 173},
        {"odd x stops left at -width", odd_ship, held("4"), -1, 173},
        {"odd y stops up at -height", odd_ship, held("8"), 319, -3},
        {"odd y stops down at 351", odd_ship, held("2"), 319, 351},
        {"even x stops right at 640", even_ship, held("6"), 640, 174},
        {"even x stops left at -width - 1", even_ship, held("4"), -4, 174},
        {"even y stops up at -height", even_ship, held("8"), 318, -2},
        {"even y stops down at 350", even_ship, held("2"), 318, 350},
        {"4 brings the ship back from the right", odd_ship, held("6") + Keys{"4"}, 639, 173},
        {"9 and 3 do nothing at the right limit", odd_ship, held("6") + Keys{"9", "3"}, 641, 173},
        {"7 and 1 do nothing at the left limit", even_ship, held("4") + Keys{"7", "1"}, -4, 174},
        {"7 and 9 do nothing at the top limit", odd_ship, held("8") + Keys{"7", "9"}, 319, -3},
        {"1 and 3 do nothing at the bottom limit", even_ship, held("2") + Keys{"1", "3"}, 318, 350},
        {"a diagonal stops where its first limit fails", odd_ship, held("9"), 495, -3},
        {"upper case, other keys and extended keys do nothing",
         odd_ship,
         {"Z", "D", "5", "0", "x", console::keys::cursor_left, console::keys::home, console::keys::f1, "\r"},
         319,
         173},
    };
    for (const Movement& c : cases) {
        SCOPED_TRACE(c.name);
        write_ship(c.ship);
        const auto outcome = play(c.keys);
        EXPECT_EQ(outcome->state.ship.ship_x, c.x);
        EXPECT_EQ(outcome->state.ship.ship_y, c.y);
    }
}

TEST_F(MovementTest, MovedShipIsDrawnWhereItIsEvenPartlyOffTheScreen) {
    write_ship(even_ship);
    // The ship starts at (318, 174), so two steps right and one up give (322, 172).
    EXPECT_TRUE(same_picture(play({"6", "6", "8"})->picture, picture_with_ship(even_ship, 322, 172)));
    // After 160 steps x is 318 - 320 = -2, which leaves just the ship's last column on the screen,
    // at x 0.
    EXPECT_TRUE(same_picture(play(held("4", 160))->picture, picture_with_ship(even_ship, -2, 174)));
    EXPECT_TRUE(same_picture(play(held("4"))->picture, backdrop_picture()));
}

TEST_F(MovementTest, EscEndsTheProgramInThePassItIsRead) {
    write_ship(odd_ship);
    // The "6" after Esc must stay unread: x is 321 after one step, not 323, and the script is not
    // used up.
    const auto outcome = play({"6", console::keys::escape, "6"});
    EXPECT_EQ(outcome->exit_code, 0);
    EXPECT_FALSE(outcome->script_used_up);
    EXPECT_EQ(outcome->state.ship.ship_x, 321);
    EXPECT_EQ(outcome->mode_at_end, console::DisplayMode::text);
}

}  // namespace
}  // namespace demo::testing
