#pragma once
// shipdemo: title screen, loading the ship, and the animation loop that
// draws each picture on the hidden page and shows it in the next pass.

#include <string>

#include "console/console.h"
#include "demo/backdrop.h"
#include "demo/ship.h"

namespace demo {

struct DemoState {
    Ship ship;
    StarTable star_table{};
    int draw_page = 0;  // the page the current pass draws on
};

enum class PassEnd { draw, skip_drawing };

// Title, space bar, graphics mode, ship loaded and centred, stars in place.
void start_demo(console::Console& con, DemoState& state);
// Carries out one key string of the key table; Esc ends the program.
PassEnd handle_key(console::Console& con, Ship& ship, const std::string& key);
void run_pass(console::Console& con, DemoState& state);
// Pass after pass until Esc.
[[noreturn]] void animate(console::Console& con, DemoState& state);

void run_shipdemo(console::Console& con);

}  // namespace demo
