// The editor's load of a full field (50 x 43 cells, the largest file it
// writes): reading the file and painting cell by cell, on the headless
// backend and in a window on SDL's dummy video driver, where the picture is
// presented as the display's pace asks while the sprite is built.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "backends/headless/headless_backend.h"
#include "backends/sdl/sdl_backend.h"
#include "console/console.h"
#include "editor/editor.h"
#include "editor/field.h"
#include "editor/load_save.h"

namespace {

// A full-field SPT file in a directory of its own; removed at the end.
class FullFieldFile {
public:
    FullFieldFile() {
        char pattern[] = "/tmp/load_bench_XXXXXX";
        directory_ = mkdtemp(pattern);
        std::ofstream out(directory_ + "/FULL.SPT", std::ios::binary);
        out << sprite::field_columns - 1 << ',' << sprite::field_rows - 1 << "\r\n";
        for (int x = 0; x < sprite::field_columns; ++x) {
            for (int y = 0; y < sprite::field_rows; ++y) out << static_cast<char>(' ' + (x + y) % 16) << "\r\n";
        }
    }
    ~FullFieldFile() {
        std::remove((directory_ + "/FULL.SPT").c_str());
        rmdir(directory_.c_str());
    }
    // The name as the editor's file name: drive C: is the host's root.
    std::string editor_name() const { return "C:" + directory_ + "/FULL"; }

private:
    std::string directory_;
};

void load_full_field(benchmark::State& state, console::Backend& backend) {
    const FullFieldFile file;
    console::Console con(backend);
    editor::Editor ed(con);
    ed.file_name = file.editor_name();
    for (auto _ : state) {
        con.set_display_mode(console::DisplayMode::graphics, 0);
        con.clear_screen();
        editor::read_sprite_file(ed);
        con.delay(0);  // the picture shown at the end, as the next wait shows it
    }
    benchmark::DoNotOptimize(con.read_pixel(editor::preview_x, editor::preview_y));
}

void BM_LoadFullFieldHeadless(benchmark::State& state) {
    backends::headless::HeadlessBackend backend;
    load_full_field(state, backend);
}
BENCHMARK(BM_LoadFullFieldHeadless)->Unit(benchmark::kMicrosecond);

void BM_LoadFullFieldWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    backends::sdl::SdlBackend backend("bench");
    load_full_field(state, backend);
}
BENCHMARK(BM_LoadFullFieldWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
