/*
 * Turns a frame's colour numbers into RGBA bytes in one pass over the screen, then paints the lit
 * cursor over them. Both steps go through put_colour, so every pixel ends up opaque. All of out is
 * written on each call, with or without a picture, so the caller need not clear the buffer first.
 */
#include "backends/web/frame_pixels.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "console/cursor_blink.h"
#include "machine/colour.h"
#include "machine/geometry.h"

namespace backends::web {
namespace {

constexpr int bytes_per_pixel = 4;
constexpr std::uint8_t opaque = 255;

void put_colour(std::uint8_t* pixel, machine::Rgb rgb) {
    pixel[0] = rgb.red;
    pixel[1] = rgb.green;
    pixel[2] = rgb.blue;
    pixel[3] = opaque;
}

// The cursor's scan lines within its cell, clipped to the screen.
void draw_cursor(const console::TextCursor& cursor, std::uint8_t* out) {
    // A cell partly off the screen loses only the part outside: one at x = 636 that is 8 wide
    // gives x0 = 636 and x1 = 640, four columns. A cell wholly outside leaves the loops empty.
    const console::PixelRect cell = cursor_cell_rect(cursor);
    const int x0 = std::max(0, cell.x);
    const int x1 = std::min(machine::screen_width, cell.x + cell.width);
    for (int y = std::max(0, cell.y); y < std::min(machine::screen_height, cell.y + cell.height); ++y) {
        for (int x = x0; x < x1; ++x) {
            put_colour(out + (static_cast<std::ptrdiff_t>(y) * machine::screen_width + x) * bytes_per_pixel,
                       machine::ega_rgb(machine::text_mode_colour));
        }
    }
}

}  // namespace

void frame_to_rgba(const console::Frame& frame, bool cursor_lit, std::uint8_t* out) {
    // Without a picture the screen is opaque black: zeros everywhere, then every fourth byte set
    // to 255.
    if (frame.picture == nullptr) {
        std::fill(out, out + frame_bytes, std::uint8_t{0});
        for (int i = 0; i < frame_bytes; i += bytes_per_pixel) out[i + 3] = opaque;
        return;
    }
    const std::uint8_t* in = frame.picture->pixels.data();
    for (int i = 0; i < machine::screen_width * machine::screen_height; ++i) {
        put_colour(out + static_cast<std::ptrdiff_t>(i) * bytes_per_pixel, machine::ega_rgb(in[i]));
    }
    // The cursor comes last because the loop above overwrites its cell.
    if (cursor_blinks(frame) && cursor_lit) draw_cursor(frame.cursor, out);
}

}  // namespace backends::web
