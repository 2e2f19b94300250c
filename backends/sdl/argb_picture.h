#pragma once
// Colour numbers to 32-bit ARGB pixels in the EGA colours: the renderer
// refuses palettized textures, so the visible page is converted on upload.

#include <array>
#include <cstdint>

#include "console/page.h"

namespace backends::sdl {

constexpr std::uint32_t argb_opaque = 0xFF000000;

constexpr std::array<std::uint32_t, 256> make_argb_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = argb_opaque | machine::ega_palette[i % machine::colour_count];
    }
    return table;
}

// Indexed by the whole byte so that a stray value can never read outside.
inline constexpr std::array<std::uint32_t, 256> argb_of = make_argb_table();

// Writes the page's 640 x 350 pixels row by row; pitch is in pixels.
void convert_to_argb(const console::Page& page, std::uint32_t* out, int pitch);

}  // namespace backends::sdl
