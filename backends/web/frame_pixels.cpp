#include "backends/web/frame_pixels.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "console/cursor_blink.h"
#include "machine/geometry.h"

namespace console::web {
namespace {

constexpr int bytes_per_pixel = 4;
constexpr std::uint8_t opaque = 255;

void put_colour(std::uint8_t* pixel, std::uint32_t rgb) {
    pixel[0] = static_cast<std::uint8_t>(rgb >> 16);
    pixel[1] = static_cast<std::uint8_t>(rgb >> 8);
    pixel[2] = static_cast<std::uint8_t>(rgb);
    pixel[3] = opaque;
}

// The cursor's scan lines within its cell, clipped to the screen.
void draw_cursor(const TextCursor& cursor, std::uint8_t* out) {
    const int left = (cursor.column - 1) * glyph_width;
    const int top = (cursor.row - 1) * glyph_height + cursor.first_line;
    const int bottom = (cursor.row - 1) * glyph_height + cursor.last_line;
    const int x0 = std::max(0, left);
    const int x1 = std::min(screen_width, left + glyph_width);
    for (int y = std::max(0, top); y <= std::min(screen_height - 1, bottom); ++y) {
        for (int x = x0; x < x1; ++x) {
            put_colour(out + (static_cast<std::ptrdiff_t>(y) * screen_width + x) * bytes_per_pixel,
                       ega_palette[text_mode_colour]);
        }
    }
}

}  // namespace

void frame_to_rgba(const Frame& frame, bool cursor_lit, std::uint8_t* out) {
    if (frame.picture == nullptr) {
        std::fill(out, out + frame_bytes, std::uint8_t{0});
        for (int i = 0; i < frame_bytes; i += bytes_per_pixel) out[i + 3] = opaque;
        return;
    }
    const std::uint8_t* in = frame.picture->pixels.data();
    for (int i = 0; i < screen_width * screen_height; ++i) {
        put_colour(out + static_cast<std::ptrdiff_t>(i) * bytes_per_pixel, ega_palette[in[i] % colour_count]);
    }
    if (cursor_blinks(frame) && cursor_lit) draw_cursor(frame.cursor, out);
}

}  // namespace console::web
