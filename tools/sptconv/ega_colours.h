#pragma once
// Matching true colours against the 16 EGA colours of the console's palette.

#include <cstdint>
#include <optional>

namespace sptconv {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// The colour number whose palette entry is exactly rgb.
std::optional<int> exact_ega_colour(Rgb rgb);
// The colour number closest to rgb (squared distance; ties go to the lower number).
int nearest_ega_colour(Rgb rgb);
Rgb ega_rgb(int colour);

}  // namespace sptconv
