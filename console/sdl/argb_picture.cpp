#include "console/sdl/argb_picture.h"

#include <array>

namespace console::sdl {
namespace {

constexpr std::uint32_t opaque = 0xFF000000;

constexpr std::array<std::uint32_t, 256> make_argb_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = opaque | ega_palette[i % colour_count];
    }
    return table;
}

// Indexed by the whole byte so that a stray value can never read outside.
constexpr std::array<std::uint32_t, 256> argb_of = make_argb_table();

}  // namespace

void convert_to_argb(const Page& page, std::uint32_t* out, int pitch) {
    const std::uint8_t* in = page.pixels.data();
    for (int y = 0; y < screen_height; ++y) {
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < screen_width; ++x) {
            row[x] = argb_of[in[x]];
        }
        in += screen_width;
    }
}

}  // namespace console::sdl
