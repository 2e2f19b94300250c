// The present step of the window backend: converting the visible page to
// ARGB, and whole presents on SDL's dummy video driver (software rendering,
// no display needed).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "backends/sdl/argb_picture.h"
#include "backends/sdl/scaled_picture.h"
#include "backends/sdl/sdl_backend.h"
#include "console/page.h"

namespace {

std::unique_ptr<console::Page> striped_page() {
    auto page = std::make_unique<console::Page>();
    for (std::size_t i = 0; i < page->pixels.size(); ++i) {
        page->pixels[i] = static_cast<std::uint8_t>((i / 7) % machine::colour_count);
    }
    return page;
}

void BM_ConvertPageToArgb(benchmark::State& state) {
    const auto page = striped_page();
    std::vector<std::uint32_t> out(page->pixels.size());
    for (auto _ : state) {
        backends::sdl::convert_to_argb(*page, out.data(), machine::screen_width);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(page->pixels.size()));
}
BENCHMARK(BM_ConvertPageToArgb);

// A changed frame scaled on the processor, as with the software renderer,
// into the box of a 1280 x 1024 screen (columns one to one), of a full HD
// screen and of SDL's dummy display (both axes blend).
void BM_ScaleChangedFrame(benchmark::State& state) {
    const auto page = striped_page();
    const backends::sdl::Size box = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    backends::sdl::PictureScaler scaler(box);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(box.width) * box.height);
    for (auto _ : state) {
        page->pixels[0] ^= 1;
        scaler.draw(*page, out.data(), box.width);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(out.size()));
}
BENCHMARK(BM_ScaleChangedFrame)
    ->Args({1280, 960})
    ->Args({1440, 1080})
    ->Args({1024, 768})
    ->Unit(benchmark::kMillisecond);

// A changed frame, all of it or a band of rows (as where a sprite moves):
// upload, scale, present to the window.
void BM_PresentChangedFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    backends::sdl::SdlBackend backend("bench");
    const auto page = striped_page();
    const auto changed_rows = static_cast<int>(state.range(0));
    console::Frame frame;
    frame.picture = page.get();
    frame.text_mode = false;
    for (auto _ : state) {
        for (int y = 0; y < changed_rows; ++y) page->at(y, y) ^= 1;
        ++frame.generation;
        backend.present(frame);
    }
}
BENCHMARK(BM_PresentChangedFrame)->Arg(machine::screen_height)->Arg(20)->Unit(benchmark::kMillisecond);

// What an idle program pays at every poll: nothing changed, nothing drawn.
void BM_PresentUnchangedFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    backends::sdl::SdlBackend backend("bench");
    const auto page = striped_page();
    console::Frame frame;
    frame.picture = page.get();
    frame.text_mode = false;
    backend.present(frame);
    for (auto _ : state) backend.present(frame);
}
BENCHMARK(BM_PresentUnchangedFrame);

}  // namespace
