#pragma once
// A decoded picture: 8-bit red, green, blue and alpha per pixel, row by row.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/sptconv/ega_colours.h"

namespace sptconv {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    Rgb rgb(int x, int y) const {
        const std::uint8_t* p = pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    std::uint8_t alpha(int x, int y) const { return pixel(x, y)[3]; }
};

}  // namespace sptconv
