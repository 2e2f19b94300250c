/*
 * Times the console's drawing at two levels: clearing and flood filling straight on a Page, then
 * printing, frame building and key reads through a Console on the headless backend. Pages,
 * backends and consoles are built before the timed loops, so their set-up is not counted, and each
 * pass starts from what the last one left. For that reason the fills change their paint, and the
 * frame and key loops write to the picture again before the measured call.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "backends/headless/headless_backend.h"
#include "console/console.h"
#include "console/page.h"

namespace {

using namespace console;

void BM_ClearPage(benchmark::State& state) {
    auto page = std::make_unique<console::Page>();
    int colour = 0;
    for (auto _ : state) {
        console::fill_page(*page, ++colour);
        benchmark::DoNotOptimize(page->pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page->pixels.size()));
}
BENCHMARK(BM_ClearPage);

void BM_FloodFillWholePage(benchmark::State& state) {
    auto page = std::make_unique<console::Page>();
    console::draw_box(*page, 0, 0, machine::screen_width - 1, machine::screen_height - 1, 15);
    int paint = 1;
    for (auto _ : state) {
        console::flood_fill(*page, 320, 175, paint, 15);
        // Runs from 1 to 14 and back to 1 (14 % 14 + 1 = 1), so the paint never equals the
        // border's 15 and each later fill finds the area in a colour other than its own.
        paint = paint % 14 + 1;
    }
    // Only the inside counts: the border takes one pixel on every side.
    state.SetItemsProcessed(state.iterations() * (machine::screen_width - 2) * (machine::screen_height - 2));
}
BENCHMARK(BM_FloodFillWholePage)->Unit(benchmark::kMicrosecond);

void BM_FloodFillComb(benchmark::State& state) {
    // Walls open alternately at top and bottom: a long winding area.
    auto page = std::make_unique<console::Page>();
    for (int x = 4; x < machine::screen_width; x += 4) {
        const bool open_at_top = (x / 4) % 2 == 0;
        // At x = 4 the wall starts at row 0 and leaves the last row free; at x = 8 it starts at
        // row 1 and leaves row 0 free. The fill must run the height of a corridor to reach the
        // next gap.
        console::draw_line(*page, x, open_at_top ? 1 : 0, x,
                           open_at_top ? machine::screen_height - 1 : machine::screen_height - 2, 15);
    }
    int paint = 1;
    for (auto _ : state) {
        console::flood_fill(*page, 0, 0, paint, 15);
        paint = paint % 14 + 1;
    }
}
BENCHMARK(BM_FloodFillComb)->Unit(benchmark::kMicrosecond);

void BM_PrintFullTextScreenGraphics(benchmark::State& state) {
    backends::headless::HeadlessBackend backend;
    console::Console con(backend);
    con.set_display_mode(console::DisplayMode::graphics, 0);
    const std::string line(machine::text_columns, '\xB1');
    for (auto _ : state) {
        for (int row = 1; row <= machine::text_rows; ++row) {
            // Rows and columns count from 1. Placing the cursor for every row keeps the passes
            // alike, wherever the last print left it.
            con.place_text_cursor(row, 1);
            con.print_text(line);
        }
    }
    state.SetItemsProcessed(state.iterations() * machine::text_rows * machine::text_columns);
}
BENCHMARK(BM_PrintFullTextScreenGraphics)->Unit(benchmark::kMicrosecond);

void BM_TextModeFrame(benchmark::State& state) {
    // Printing one character and building the frame redraws the text picture.
    backends::headless::HeadlessBackend backend;
    console::Console con(backend);
    // Stops one row short: the last row is left for the timed print.
    for (int row = 1; row < machine::text_rows; ++row) {
        con.place_text_cursor(row, 1);
        con.print_text(std::string(machine::text_columns, 'W'));
    }
    for (auto _ : state) {
        con.place_text_cursor(machine::text_rows, 1);
        con.print_text("x");
        benchmark::DoNotOptimize(con.frame().picture);
    }
}
BENCHMARK(BM_TextModeFrame)->Unit(benchmark::kMicrosecond);

void BM_GraphicsFrame(benchmark::State& state) {
    backends::headless::HeadlessBackend backend;
    console::Console con(backend);
    con.set_display_mode(console::DisplayMode::graphics, 0);
    for (auto _ : state) {
        con.set_pixel(1, 1, 3);
        benchmark::DoNotOptimize(con.frame().picture);
    }
}
BENCHMARK(BM_GraphicsFrame);

void BM_ReadKeyPresenting(benchmark::State& state) {
    // A key read presents the visible page on the headless backend (one copy
    // of the page when it has changed).
    backends::headless::HeadlessBackend backend;
    console::Console con(backend);
    con.set_display_mode(console::DisplayMode::graphics, 0);
    for (auto _ : state) {
        // Queueing the key is kept out of the time; each read has its own key waiting.
        state.PauseTiming();
        backend.key("a");
        state.ResumeTiming();
        con.set_pixel(1, 1, 3);
        benchmark::DoNotOptimize(con.read_key());
    }
}
BENCHMARK(BM_ReadKeyPresenting)->Unit(benchmark::kMicrosecond);

}  // namespace
