#pragma once
// Colour values outside 0..15 count by their lowest four bits.

#include <cstdint>

#include "machine/geometry.h"

namespace console {

inline std::uint8_t colour_bits(int colour) { return static_cast<std::uint8_t>(colour & (colour_count - 1)); }

}  // namespace console
