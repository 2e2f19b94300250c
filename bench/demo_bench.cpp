// One drawn pass of the demo on the hidden page: clearing, the backdrop with
// its eight star fills, and the ship, as small as it loads and doubled.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "backends/headless/headless_backend.h"
#include "console/console.h"
#include "demo/backdrop.h"
#include "demo/ship.h"

namespace {

// Both arguments are last indexes, not counts: 49 and 42 give 50 x 43 cells. The colours run in
// diagonals through 0 to 15; cell (10, 7) gets 17 % 16 = 1.
demo::Ship filled_ship(int last_col, int last_row) {
    demo::Ship ship = demo::make_ship(last_col, last_row);
    for (int c = 0; c <= last_col; ++c) {
        for (int r = 0; r <= last_row; ++r) ship.ship_grid.at(c, r) = static_cast<std::uint8_t>((c + r) % 16);
    }
    // Comes after the loops, so that it is given the finished grid.
    demo::prepare_ship(ship);
    return ship;
}

void draw_pass(benchmark::State& state, bool doubled) {
    backends::headless::HeadlessBackend backend;
    console::Console con(backend);
    con.set_display_mode(console::DisplayMode::graphics);
    // The passes draw on page 0, the one read at the end of the loop, while page 1 is the one on
    // show.
    con.select_pages(0, 1);
    const demo::StarTable stars = demo::fill_star_table();
    demo::Ship ship = filled_ship(49, 42);
    // Doubled once before the loop: the passes time drawing the larger ship, not the zoom.
    if (doubled) demo::zoom_ship(ship);
    for (auto _ : state) {
        con.clear_screen();
        demo::draw_backdrop(con, stars);
        demo::draw_ship(con, ship);
        benchmark::DoNotOptimize(con.page(0).pixels.data());
    }
}

void BM_DemoPass50x43(benchmark::State& state) { draw_pass(state, false); }
void BM_DemoPass100x86(benchmark::State& state) { draw_pass(state, true); }

// The same clear and backdrop without a ship, so the gap to the full passes shows mainly what the
// ship costs.
void BM_DemoBackdropOnly(benchmark::State& state) {
    backends::headless::HeadlessBackend backend;
    console::Console con(backend);
    con.set_display_mode(console::DisplayMode::graphics);
    const demo::StarTable stars = demo::fill_star_table();
    for (auto _ : state) {
        con.clear_screen();
        demo::draw_backdrop(con, stars);
        benchmark::DoNotOptimize(con.page(0).pixels.data());
    }
}

}  // namespace

BENCHMARK(BM_DemoPass50x43)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoPass100x86)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoBackdropOnly)->Unit(benchmark::kMicrosecond);
