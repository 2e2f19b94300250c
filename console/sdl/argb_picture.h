#pragma once
// Colour numbers to 32-bit ARGB pixels in the EGA colours: the renderer
// refuses palettized textures, so the visible page is converted on upload.

#include <cstdint>

#include "console/page.h"

namespace console::sdl {

// Writes the page's 640 x 350 pixels row by row; pitch is in pixels.
void convert_to_argb(const Page& page, std::uint32_t* out, int pitch);

}  // namespace console::sdl
