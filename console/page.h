#pragma once
// A 640 x 350 picture of colour numbers (one byte a pixel) and the drawing
// primitives on it. Points outside the page are never drawn.

#include <array>
#include <cstdint>
#include <vector>

#include "machine/geometry.h"

namespace console {

struct Page {
    std::array<std::uint8_t, machine::screen_width * machine::screen_height> pixels{};

    static bool contains(int x, int y) {
        return x >= 0 && x < machine::screen_width && y >= 0 && y < machine::screen_height;
    }
    std::uint8_t at(int x, int y) const { return pixels[y * machine::screen_width + x]; }
    std::uint8_t& at(int x, int y) { return pixels[y * machine::screen_width + x]; }
};

// A rectangle of pixels copied from a page; it remembers its width and height.
struct Block {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row
};

void fill_page(Page& page, int colour);
// Colours outside 0..15 count by their lowest four bits.
void set_pixel(Page& page, int x, int y, int colour);
int read_pixel(const Page& page, int x, int y);  // 0 outside the page
void draw_line(Page& page, int x1, int y1, int x2, int y2, int colour);
void draw_box(Page& page, int x1, int y1, int x2, int y2, int colour);
void draw_filled_box(Page& page, int x1, int y1, int x2, int y2, int colour);
// 4-connected, iterative scanline fill bounded by border colour.
void flood_fill(Page& page, int x, int y, int paint, int border);
void copy_block(const Page& page, int x1, int y1, int x2, int y2, Block& block);
void put_block(Page& page, int x, int y, const Block& block);
// Opaque 8 x 14 glyph of code page 437 with its top-left corner at (x, y).
void draw_glyph(Page& page, int x, int y, std::uint8_t code, int colour);

}  // namespace console
