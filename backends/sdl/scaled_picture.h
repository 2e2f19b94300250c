#pragma once
// Sharp scaling done on the processor in one pass: the picture SDL's
// software renderer makes by scaling up by whole factors (nearest neighbour)
// and then linearly down to the box, computed straight from the colour
// numbers into ARGB pixels of the box's size.

#include <array>
#include <cstdint>
#include <vector>

#include "backends/sdl/picture_fit.h"
#include "console/page.h"

namespace backends::sdl {

// Blend weights are in 128ths, as in SDL's linear scaling.
constexpr int full_weight = 128;

// Where one pixel along an axis of the box takes its colour from: `weight`
// parts of `second` and the rest of `first`. Weight 0 means `first` alone.
struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;
};

// The taps of `output` pixels from `source` pixels scaled up by `factor`
// and then linearly to `output`, with SDL's rounding.
std::vector<Tap> scaling_taps(int source, int factor, int output);

// Rows from `first` on; count 0 is none.
struct RowSpan {
    int first = 0;
    int count = 0;
};

// The rows of the picture from the first to the last one that differ.
RowSpan changed_rows(const console::Page& before, const console::Page& after);

// The 640 x 350 picture into a box of the given size.
class PictureScaler {
public:
    explicit PictureScaler(Size box);
    Size size() const { return box_; }
    // Writes the box's pixels row by row; pitch is in pixels.
    void draw(const console::Page& page, std::uint32_t* out, int pitch) {
        draw_rows(page, {0, box_.height}, out, pitch);
    }
    // The rows of the box that show any of the given rows of the picture.
    RowSpan rows_showing(RowSpan source) const;
    // Only the given rows of the box; `out` is where the first one goes.
    void draw_rows(const console::Page& page, RowSpan rows, std::uint32_t* out, int pitch);

private:
    struct Converted {
        int row = -1;
        const std::uint32_t* pixels = nullptr;
    };

    const std::uint8_t* source_row(int row) const;
    void convert_row(int row, std::uint32_t* out);
    const std::uint32_t* converted(int row, std::uint32_t* spare);
    void blend_row(const Tap& row, std::uint32_t* out);

    Size box_;
    std::vector<Tap> rows_;
    std::vector<Tap> column_taps_;
    std::vector<int> column_source_;  // the first source pixel of each column
    std::vector<int> blended_columns_;
    const console::Page* page_ = nullptr;
    // Scratch for one row: its pixels in ARGB, or the pairs of colours of the
    // two rows it mixes and the mixtures of every pair.
    std::array<std::uint32_t, machine::screen_width> source_argb_{};
    std::array<std::uint8_t, machine::screen_width> source_pairs_{};
    std::array<std::uint32_t, machine::colour_count * machine::colour_count> mixtures_{};
    // Each source row is converted to the box's width once a frame; a blend
    // is always of two neighbours, so one of each parity is enough to keep.
    Converted converted_[2];
    std::vector<std::uint32_t> spare_rows_[2];
};

}  // namespace backends::sdl
