#pragma once
// Fixed geometry of the console: screen, pages, text grid, font, palette, timer.

#include <array>
#include <cstdint>

namespace machine {

constexpr int screen_width = 640;
constexpr int screen_height = 350;
constexpr int page_count = 2;
constexpr int colour_count = 16;

constexpr int text_rows = 25;
constexpr int text_columns = 80;
constexpr int glyph_width = 8;
constexpr int glyph_height = 14;

constexpr double ticks_per_second = 18.2065;

// The picture is shown at 4:3 (each pixel 1.37 times as tall as wide), as on
// the monitors this screen mode was made for.
constexpr int display_aspect_width = 4;
constexpr int display_aspect_height = 3;

// The default EGA palette as 0xRRGGBB.
constexpr std::array<std::uint32_t, colour_count> ega_palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Text mode shows light grey (colours::light_grey) on black.
constexpr int text_mode_colour = 7;

}  // namespace machine
