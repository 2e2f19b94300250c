#pragma once
// The 16 colours by name, a colour number's red, green and blue bytes in
// the palette, and colour values outside 0..15, which count by their lowest
// four bits.

#include <cstdint>

#include "machine/geometry.h"

namespace machine {

namespace colours {
constexpr int black = 0;
constexpr int blue = 1;
constexpr int green = 2;
constexpr int cyan = 3;
constexpr int red = 4;
constexpr int magenta = 5;
constexpr int brown = 6;
constexpr int light_grey = 7;
constexpr int dark_grey = 8;
constexpr int light_blue = 9;
constexpr int light_green = 10;
constexpr int light_cyan = 11;
constexpr int light_red = 12;
constexpr int light_magenta = 13;
constexpr int yellow = 14;
constexpr int white = 15;
}  // namespace colours

constexpr std::uint8_t colour_bits(int colour) { return static_cast<std::uint8_t>(colour & (colour_count - 1)); }

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// The bytes of 0xRRGGBB.
constexpr Rgb rgb_bytes(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb)};
}

// The palette's bytes of a colour number.
constexpr Rgb ega_rgb(int colour) { return rgb_bytes(ega_palette[colour_bits(colour)]); }

}  // namespace machine
