#pragma once
// The 8 x 14 font of code page 437, embedded at build time.

#include <array>
#include <cstdint>

#include "machine/geometry.h"

namespace console {

// One byte per glyph row, most significant bit = leftmost pixel.
using Glyph = std::array<std::uint8_t, machine::glyph_height>;

const Glyph& glyph(std::uint8_t code);

}  // namespace console
