/*
 * Runs the demo: a title and loading phase, then an endless series of passes. Each pass swaps the
 * two pages, waits, handles one key string and, unless the key zoomed or turned the ship, redraws
 * the hidden page. DemoState carries the ship, the stars and the page number from pass to pass.
 */
#include "demo/demo_loop.h"

#include "console/keys.h"
#include "demo/load_ship.h"
#include "demo/title_screen.h"
#include "machine/geometry.h"

namespace demo {
namespace {

// One timer tick.
constexpr double pass_delay_seconds = 0.03;
constexpr int step_pixels = 2;

struct Move {
    char key;
    int dx;  // -1, 0 or 1 steps
    int dy;
};

constexpr Move moves[] = {
    {'8', 0, -1}, {'2', 0, 1}, {'4', -1, 0}, {'6', 1, 0}, {'7', -1, -1}, {'9', 1, -1}, {'3', 1, 1}, {'1', -1, 1},
};

// The limits let the ship leave the screen completely and stop there. A
// diagonal step needs both of its limits; it never falls back to one axis.
bool may_move(const Ship& ship, const Move& move) {
    // The test looks at the position before the step. With a width of 20, a ship at x = -19 may
    // still move, to -21, and then stops there.
    const bool x_ok = move.dx == 0 ||
                      (move.dx < 0 ? ship.ship_x > -ship.ship_width : ship.ship_x < machine::screen_width);
    const bool y_ok = move.dy == 0 ||
                      (move.dy < 0 ? ship.ship_y > -ship.ship_height : ship.ship_y < machine::screen_height);
    return x_ok && y_ok;
}

void try_move(Ship& ship, const Move& move) {
    if (!may_move(ship, move)) return;
    ship.ship_x += step_pixels * move.dx;
    ship.ship_y += step_pixels * move.dy;
}

}  // namespace

void start_demo(console::Console& con, DemoState& state) {
    show_title(con);
    wait_for_space(con);
    con.set_display_mode(console::DisplayMode::graphics);
    state.ship = load_ship(con);
    state.star_table = fill_star_table();
    // Needs the loaded grid: it copies the cells to the backup that zooming and turning read, and
    // centres the ship.
    prepare_ship(state.ship);
}

PassEnd handle_key(console::Console& con, Ship& ship, const std::string& key) {
    if (key == "z") {
        zoom_ship(ship);
        return PassEnd::skip_drawing;
    }
    if (key == "d") {
        turn_ship(ship);
        return PassEnd::skip_drawing;
    }
    if (key == console::keys::escape) con.end_program();
    // An empty or longer key string moves nothing, but the picture is still drawn. Past this point
    // key[0] is the whole key.
    if (key.size() != 1) return PassEnd::draw;
    for (const Move& move : moves) {
        if (key[0] == move.key) try_move(ship, move);
    }
    return PassEnd::draw;
}

void run_pass(console::Console& con, DemoState& state) {
    // Draws on one page while showing the other, which the previous pass drew on: draw 0 and show
    // 1, then draw 1 and show 0. The number is switched before the key is handled, so a pass that
    // returns early still alternates the pages.
    con.select_pages(state.draw_page, 1 - state.draw_page);
    state.draw_page = 1 - state.draw_page;
    con.delay(pass_delay_seconds);
    if (handle_key(con, state.ship, con.read_key()) == PassEnd::skip_drawing) return;
    con.clear_screen();
    draw_backdrop(con, state.star_table);
    draw_ship(con, state.ship);
}

void animate(console::Console& con, DemoState& state) {
    for (;;) run_pass(con, state);
}

void run_shipdemo(console::Console& con) {
    DemoState state;
    start_demo(con, state);
    animate(con, state);
}

}  // namespace demo
