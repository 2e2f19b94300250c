#include "backends/sdl/scaled_picture.h"

#include <cstring>

#include "backends/sdl/argb_picture.h"
#include "machine/colour.h"
#include "machine/geometry.h"

namespace backends::sdl {
namespace {

// SDL's linear scaling works in 16.16 fixed point and keeps 7 bits of the
// fraction as the weight.
constexpr int fixed_shift = 16;
constexpr std::int64_t fixed_half = std::int64_t{1} << (fixed_shift - 1);
constexpr int weight_shift = fixed_shift - 7;

// Per channel (a * (128 - weight) + b * weight) / 128, rounded down; two
// channels at a time, each with room for the products.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    constexpr std::uint32_t lanes = 0x00FF00FF;
    const std::uint32_t keep = full_weight - weight;
    const std::uint32_t even = (((a & lanes) * keep + (b & lanes) * weight) >> 7) & lanes;
    const std::uint32_t odd = ((((a >> 8) & lanes) * keep + ((b >> 8) & lanes) * weight) >> 7) & lanes;
    return even | (odd << 8);
}

// Two pixels at a time; the last one alone where the width is odd.
void blend_rows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight, std::uint32_t* out,
                int width) {
    constexpr std::uint64_t lanes = 0x00FF00FF00FF00FF;
    const std::uint64_t w = weight;
    const std::uint64_t keep = full_weight - w;
    int x = 0;
    for (; x + 2 <= width; x += 2) {
        std::uint64_t p = 0;
        std::uint64_t q = 0;
        std::memcpy(&p, a + x, sizeof p);
        std::memcpy(&q, b + x, sizeof q);
        const std::uint64_t even = (((p & lanes) * keep + (q & lanes) * w) >> 7) & lanes;
        const std::uint64_t odd = ((((p >> 8) & lanes) * keep + ((q >> 8) & lanes) * w) >> 7) & lanes;
        const std::uint64_t mixed = even | (odd << 8);
        std::memcpy(out + x, &mixed, sizeof mixed);
    }
    if (x < width) out[x] = blend(a[x], b[x], weight);
}

// One output pixel of SDL's linear scaling of `upscaled` pixels: the pixel
// on the left of its centre and the weight of the one on the right.
Tap linear_tap(std::int64_t position, int upscaled) {
    if (position < 0) return {0, 0, 0};
    const auto left = static_cast<int>(position >> fixed_shift);
    if (left > upscaled - 2) return {upscaled - 2, upscaled - 1, full_weight};
    return {left, left + 1, static_cast<int>((position >> weight_shift) & (full_weight - 1))};
}

}  // namespace

std::vector<Tap> scaling_taps(int source, int factor, int output) {
    const int upscaled = source * factor;
    const std::int64_t step = (std::int64_t{upscaled} << fixed_shift) / output;
    // The centre of the first output pixel, less half a pixel, rounded as SDL does.
    const std::int64_t start = ((step * fixed_half + fixed_half) >> fixed_shift) - fixed_half;
    std::vector<Tap> taps(static_cast<std::size_t>(output));
    for (int i = 0; i < output; ++i) {
        const Tap up = linear_tap(start + i * step, upscaled);
        Tap tap = {up.first / factor, up.second / factor, up.weight};
        if (tap.weight == full_weight) tap = {tap.second, tap.second, 0};
        if (tap.first == tap.second) tap.weight = 0;
        if (tap.weight == 0) tap.second = tap.first;
        taps[static_cast<std::size_t>(i)] = tap;
    }
    return taps;
}

PictureScaler::PictureScaler(Size box) : box_(box) {
    const Size factors = whole_scale_factors({0, 0, box.width, box.height});
    rows_ = scaling_taps(machine::screen_height, factors.height, box.height);
    column_taps_ = scaling_taps(machine::screen_width, factors.width, box.width);
    for (int x = 0; x < box.width; ++x) {
        const Tap& tap = column_taps_[static_cast<std::size_t>(x)];
        column_source_.push_back(tap.first);
        if (tap.weight != 0) blended_columns_.push_back(x);
    }
    for (auto& row : spare_rows_) row.resize(static_cast<std::size_t>(box.width));
}

const std::uint8_t* PictureScaler::source_row(int row) const {
    return page_->pixels.data() + static_cast<std::ptrdiff_t>(row) * machine::screen_width;
}

void PictureScaler::convert_row(int row, std::uint32_t* out) {
    const std::uint8_t* in = source_row(row);
    for (int x = 0; x < machine::screen_width; ++x) source_argb_[x] = argb_of[in[x]];
    const int* source = column_source_.data();
    for (int x = 0; x < box_.width; ++x) out[x] = source_argb_[source[x]];
    for (const int x : blended_columns_) {
        const Tap& tap = column_taps_[static_cast<std::size_t>(x)];
        out[x] = blend(source_argb_[tap.first], source_argb_[tap.second], static_cast<std::uint32_t>(tap.weight));
    }
}

// A row converted before in this frame (in the output or in a spare row), or
// converted now into `spare`.
const std::uint32_t* PictureScaler::converted(int row, std::uint32_t* spare) {
    Converted& known = converted_[row & 1];
    if (known.row != row) {
        convert_row(row, spare);
        known = {row, spare};
    }
    return known.pixels;
}

// Between two source rows a pixel of a pure column mixes one of 16 x 16
// pairs of colours, so where most columns are pure the 256 mixtures are made
// first; elsewhere the two rows are converted and mixed.
void PictureScaler::blend_row(const Tap& row, std::uint32_t* out) {
    const auto weight = static_cast<std::uint32_t>(row.weight);
    if (blended_columns_.size() * 4 > static_cast<std::size_t>(box_.width)) {
        blend_rows(converted(row.first, spare_rows_[row.first & 1].data()),
                   converted(row.second, spare_rows_[row.second & 1].data()), weight, out, box_.width);
        return;
    }
    for (int upper = 0; upper < machine::colour_count; ++upper) {
        for (int lower = 0; lower < machine::colour_count; ++lower) {
            mixtures_[upper * machine::colour_count + lower] = blend(argb_of[upper], argb_of[lower], weight);
        }
    }
    const std::uint8_t* upper = source_row(row.first);
    const std::uint8_t* lower = source_row(row.second);
    for (int x = 0; x < machine::screen_width; ++x) {
        source_pairs_[x] = static_cast<std::uint8_t>(machine::colour_bits(upper[x]) * machine::colour_count +
                                                     machine::colour_bits(lower[x]));
    }
    const int* source = column_source_.data();
    for (int x = 0; x < box_.width; ++x) out[x] = mixtures_[source_pairs_[source[x]]];
    if (blended_columns_.empty()) return;
    const std::uint32_t* first = converted(row.first, spare_rows_[row.first & 1].data());
    const std::uint32_t* second = converted(row.second, spare_rows_[row.second & 1].data());
    for (const int x : blended_columns_) out[x] = blend(first[x], second[x], weight);
}

RowSpan changed_rows(const console::Page& before, const console::Page& after) {
    const auto differs = [&](int y) {
        const std::size_t start = static_cast<std::size_t>(y) * machine::screen_width;
        return std::memcmp(before.pixels.data() + start, after.pixels.data() + start, machine::screen_width) != 0;
    };
    int first = 0;
    while (first < machine::screen_height && !differs(first)) ++first;
    if (first == machine::screen_height) return {};
    int last = machine::screen_height - 1;
    while (!differs(last)) --last;
    return {first, last - first + 1};
}

RowSpan PictureScaler::rows_showing(RowSpan source) const {
    if (source.count <= 0) return {};
    const int last_source = source.first + source.count - 1;
    int first = 0;
    while (first < box_.height && rows_[static_cast<std::size_t>(first)].second < source.first) {
        ++first;
    }
    int end = first;
    while (end < box_.height && rows_[static_cast<std::size_t>(end)].first <= last_source) ++end;
    return {first, end - first};
}

void PictureScaler::draw_rows(const console::Page& page, RowSpan rows, std::uint32_t* out, int pitch) {
    page_ = &page;
    for (auto& known : converted_) known = {};
    const auto row_bytes = static_cast<std::size_t>(box_.width) * sizeof(std::uint32_t);
    for (int i = 0; i < rows.count; ++i) {
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(i) * pitch;
        const Tap& tap = rows_[static_cast<std::size_t>(rows.first + i)];
        if (tap.weight != 0) {
            blend_row(tap, row);
        } else {
            const std::uint32_t* known = converted(tap.first, row);
            if (known != row) std::memcpy(row, known, row_bytes);
        }
    }
    page_ = nullptr;
}

}  // namespace backends::sdl
