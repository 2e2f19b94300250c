// The editor's whole-field work: the area fill over a full field and the
// redraw of every grid cell from the preview.

#include <benchmark/benchmark.h>

#include "backends/headless/headless_backend.h"
#include "console/console.h"
#include "editor/area_fill.h"
#include "editor/editor.h"
#include "editor/field.h"
#include "editor/screen.h"

namespace {

using namespace sprite;

struct EditorOnPageZero {
    backends::headless::HeadlessBackend backend;
    console::Console con{backend};
    editor::Editor ed{con};

    explicit EditorOnPageZero(int field_colour) {
        con.set_display_mode(console::DisplayMode::graphics, 0);
        con.draw_filled_box(editor::preview_x, editor::preview_y, editor::preview_x + field_columns - 1,
                            editor::preview_y + field_rows - 1, field_colour);
        ed.cursor_x = 200;
        ed.cursor_y = 160;
    }
};

// Every pass fills the whole field: the colours take turns, so the field
// always holds the other one when the fill starts.
void BM_AreaFillFullField(benchmark::State& state) {
    EditorOnPageZero setup(3);
    int colour = 12;
    for (auto _ : state) {
        setup.ed.fg_colour = colour;
        setup.con.set_foreground_colour(colour);
        editor::area_fill(setup.ed);
        colour = colour == 12 ? 3 : 12;
    }
    benchmark::DoNotOptimize(setup.con.read_pixel(editor::preview_x, editor::preview_y));
}
BENCHMARK(BM_AreaFillFullField);

void BM_RebuildGrid(benchmark::State& state) {
    EditorOnPageZero setup(5);
    for (auto _ : state) editor::rebuild_grid(setup.ed);
    benchmark::DoNotOptimize(setup.con.read_pixel(0, 0));
}
BENCHMARK(BM_RebuildGrid);

}  // namespace
