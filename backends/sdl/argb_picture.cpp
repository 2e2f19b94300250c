/*
 * Looks up each colour number in argb_of; input rows are packed, while output rows start `pitch`
 * pixels apart, so padding between them stays untouched.
 */
#include "backends/sdl/argb_picture.h"

namespace backends::sdl {

void convert_to_argb(const console::Page& page, std::uint32_t* out, int pitch) {
    const std::uint8_t* in = page.pixels.data();
    for (int y = 0; y < machine::screen_height; ++y) {
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < machine::screen_width; ++x) {
            row[x] = argb_of[in[x]];
        }
        in += machine::screen_width;
    }
}

}  // namespace backends::sdl
