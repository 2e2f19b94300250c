#pragma once
// A decoded picture: 8-bit red, green, blue and alpha per pixel, row by row.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/sptconv/ega_colours.h"

namespace sptconv {

// A picture stored with 16 bits a sample is rounded to 8; inexact then tells
// for each pixel whether its colour (inexact_colour) or its alpha
// (inexact_alpha) was not exactly an 8-bit value. Empty for 8-bit pictures.
constexpr std::uint8_t inexact_colour = 1;
constexpr std::uint8_t inexact_alpha = 2;

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<std::uint8_t> inexact;

    const std::uint8_t* pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    Rgb rgb(int x, int y) const {
        const std::uint8_t* p = pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    std::uint8_t alpha(int x, int y) const { return pixel(x, y)[3]; }
    std::uint8_t rounding(int x, int y) const {
        return inexact.empty() ? 0 : inexact[static_cast<std::size_t>(y) * width + x];
    }
};

}  // namespace sptconv
