/*
 * Scales a page to a box as if it were first enlarged by whole factors and then scaled linearly by
 * SDL, without building the enlarged picture. The constructor works out, for each output row and
 * column, which source pixels it takes and with what weight. draw() then converts and blends
 * columns within a source row first, and blends two such rows where the row tap asks for it. Rows
 * without a blend are converted straight into the output or copied from the row above.
 */
#include "console/sdl/scaled_picture.h"

#include <algorithm>
#include <cstring>

#include "console/geometry.h"
#include "console/sdl/argb_picture.h"

namespace console::sdl {
namespace {

// SDL's linear scaling works in 16.16 fixed point and keeps 7 bits of the
// fraction as the weight.
constexpr int fixed_shift = 16;
constexpr std::int64_t fixed_half = std::int64_t{1} << (fixed_shift - 1);
// Shifting by 9 leaves the top 7 fraction bits lowest: position 1.5 is 0x18000, which gives pixel
// 1 and weight 64.
constexpr int weight_shift = fixed_shift - 7;

// Per channel (a * (128 - weight) + b * weight) / 128, rounded down; two
// channels at a time, each with room for the products.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    // The two weights add up to 128, so a channel reaches at most 255 * 128 = 32640 and cannot
    // carry into its neighbour 16 bits higher.
    constexpr std::uint32_t lanes = 0x00FF00FF;
    const std::uint32_t keep = full_weight - weight;
    const std::uint32_t even = (((a & lanes) * keep + (b & lanes) * weight) >> 7) & lanes;
    const std::uint32_t odd =
        ((((a >> 8) & lanes) * keep + ((b >> 8) & lanes) * weight) >> 7) & lanes;
    return even | (odd << 8);
}

void blend_rows(const std::uint32_t* a, const std::uint32_t* b, int weight, std::uint32_t* out,
                int width) {
    const auto w = static_cast<std::uint32_t>(weight);
    for (int x = 0; x < width; ++x) out[x] = blend(a[x], b[x], w);
}

// One output pixel of SDL's linear scaling of `upscaled` pixels: the pixel
// on the left of its centre and the weight of the one on the right.
Tap linear_tap(std::int64_t position, int upscaled) {
    if (position < 0) return {0, 0, 0};
    const auto left = static_cast<int>(position >> fixed_shift);
    // Past the last pair the right pixel takes full weight, which keeps left + 1 inside the
    // picture.
    if (left > upscaled - 2) return {upscaled - 2, upscaled - 1, full_weight};
    return {left, left + 1, static_cast<int>((position >> weight_shift) & (full_weight - 1))};
}

}  // namespace

// For source 2, factor 2 and output 3 the step is 87381 and the start 10923. The enlarged pairs
// 0/1, 1/2 and 2/3 become source pixel 0, an even blend of 0 and 1 (weight 64), and pixel 1.
std::vector<Tap> scaling_taps(int source, int factor, int output) {
    const int upscaled = source * factor;
    const std::int64_t step = (std::int64_t{upscaled} << fixed_shift) / output;
    // The centre of the first output pixel, less half a pixel, rounded as SDL does.
    const std::int64_t start = ((step * fixed_half + fixed_half) >> fixed_shift) - fixed_half;
    std::vector<Tap> taps(static_cast<std::size_t>(output));
    for (int i = 0; i < output; ++i) {
        const Tap up = linear_tap(start + i * step, upscaled);
        Tap tap = {up.first / factor, up.second / factor, up.weight};
        // Normalises the tap so that a weight other than 0 means two different source pixels; the
        // drawing code relies on 0 meaning a plain copy of first.
        if (tap.weight == full_weight) tap = {tap.second, tap.second, 0};
        if (tap.first == tap.second) tap.weight = 0;
        if (tap.weight == 0) tap.second = tap.first;
        taps[static_cast<std::size_t>(i)] = tap;
    }
    return taps;
}

PictureScaler::PictureScaler(Size box) : box_(box) {
    const Size factors = whole_scale_factors({0, 0, box.width, box.height});
    rows_ = scaling_taps(screen_height, factors.height, box.height);
    column_taps_ = scaling_taps(screen_width, factors.width, box.width);
    for (int x = 0; x < box.width; ++x) {
        const Tap& tap = column_taps_[static_cast<std::size_t>(x)];
        column_source_.push_back(tap.first);
        if (tap.weight != 0) blended_columns_.push_back(x);
    }
    for (auto& row : row_cache_) row.resize(static_cast<std::size_t>(box.width));
}

void PictureScaler::convert_row(int row, std::uint32_t* out) const {
    const std::uint8_t* in = page_->pixels.data() + static_cast<std::ptrdiff_t>(row) * screen_width;
    // Fills every column from its first pixel, then overwrites the few that need a blend.
    for (int x = 0; x < box_.width; ++x) out[x] = argb_of[in[column_source_[static_cast<std::size_t>(x)]]];
    for (const int x : blended_columns_) {
        const Tap& tap = column_taps_[static_cast<std::size_t>(x)];
        out[x] = blend(argb_of[in[tap.first]], argb_of[in[tap.second]],
                       static_cast<std::uint32_t>(tap.weight));
    }
}

const std::uint32_t* PictureScaler::converted(int row) {
    // Rows that are blended together are neighbours, so one is even and one odd, and fetching the
    // second cannot overwrite the first. A returned pointer holds until another row of the same
    // parity is converted.
    const int slot = row & 1;
    auto& cache = row_cache_[slot];
    if (cached_row_[slot] != row) {
        convert_row(row, cache.data());
        cached_row_[slot] = row;
    }
    return cache.data();
}

void PictureScaler::draw(const Page& page, std::uint32_t* out, int pitch) {
    page_ = &page;
    // The page may have changed since the last draw, so rows cached then must not be reused.
    cached_row_[0] = cached_row_[1] = -1;
    const auto row_bytes = static_cast<std::size_t>(box_.width) * sizeof(std::uint32_t);
    const std::uint32_t* previous = nullptr;
    int previous_source = -1;
    for (int y = 0; y < box_.height; ++y) {
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
        const Tap& tap = rows_[static_cast<std::size_t>(y)];
        if (tap.weight != 0) {
            blend_rows(converted(tap.first), converted(tap.second), tap.weight, row, box_.width);
            // A blended row matches no single source row, so the next row must not copy it.
            previous_source = -1;
        } else if (tap.first == previous_source) {
            // Reads back the output row above, so out must be readable memory that keeps what was
            // written.
            std::memcpy(row, previous, row_bytes);
        } else {
            convert_row(tap.first, row);
            previous_source = tap.first;
        }
        previous = row;
    }
    page_ = nullptr;
}

}  // namespace console::sdl
