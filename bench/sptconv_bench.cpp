// sptconv on the largest sprite: PNG out, PNG back to cells, and the SPT
// file written and read through the console.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/sptconv/cells_from_image.h"
#include "tools/sptconv/png_decode.h"
#include "tools/sptconv/png_encode.h"
#include "tools/sptconv/sprite_files.h"

namespace {

sptconv::CellPicture largest_sprite() {
    sptconv::CellPicture field(50, 43);
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            field.at(x, y) = static_cast<std::uint8_t>((x + 2 * y) % 16);
        }
    }
    // The pattern alone would give 0 at (0, 0) and (49 + 2 * 42) % 16 = 5 at (49, 42); these two
    // opposite corners are set to 15 instead.
    field.at(0, 0) = field.at(49, 42) = 15;
    return field;
}

void BM_EncodeLargestSprite(benchmark::State& state) {
    const sptconv::CellPicture field = largest_sprite();
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(sptconv::encode_png(field, scale));
}
BENCHMARK(BM_EncodeLargestSprite)->Arg(1)->Arg(8);

void BM_DecodeLargestSprite(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    // Encoded once outside the loop: the time covers decode_png and cells_from_image together.
    const auto bytes = sptconv::encode_png(largest_sprite(), scale);
    sptconv::ImageOptions options;
    // Has to be the scale the encoder was given, or the image would be divided into cells of
    // another size.
    options.scale = scale;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            sptconv::cells_from_image(sptconv::decode_png(bytes.data(), bytes.size()), options));
    }
}
BENCHMARK(BM_DecodeLargestSprite)->Arg(1)->Arg(8);

// FUZZ_CORPUS_DIR has to be a string literal set by the build, since the compiler joins it to the
// literal after it. A file that cannot be opened gives an empty vector and no error, so the caller
// has to test for that.
std::vector<std::uint8_t> corpus_file(const std::string& name) {
    std::ifstream in(std::string(FUZZ_CORPUS_DIR "/png_input/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 16 kB PNG of one pixel whose compressed data goes on with 16 MiB of
// zeros: reading stops after its row.
void BM_DecodeZeroBomb(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = corpus_file("zero_bomb.png");
    // An error set before the loop makes it run no passes, so the decoder is not timed on empty
    // input.
    if (bytes.empty()) state.SkipWithError("zero_bomb.png is missing");
    for (auto _ : state) {
        benchmark::DoNotOptimize(sptconv::decode_png_to_fit(bytes.data(), bytes.size(), {}));
    }
}
BENCHMARK(BM_DecodeZeroBomb);

void BM_SptFileRoundTrip(benchmark::State& state) {
    const sptconv::CellPicture field = largest_sprite();
    // The process id in the name keeps two runs at the same time off each other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("sptconv-bench-" + std::to_string(::getpid()) + ".SPT"))
            .string();
    for (auto _ : state) {
        sptconv::write_sprite_file(path, field);
        benchmark::DoNotOptimize(sptconv::read_sprite_file(path));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SptFileRoundTrip);

}  // namespace
