#pragma once
// Writing cells as an indexed PNG in the 16 EGA colours, colour 0 transparent
// (an empty cell) or black (a screen picture).

#include <cstdint>
#include <vector>

#include "tools/sptconv/cell_picture.h"

namespace sptconv {

enum class ColourZero { transparent, black };

// Each cell becomes scale x scale pixels. Throws ConversionError if libpng fails.
std::vector<std::uint8_t> encode_png(const CellPicture& picture, int scale,
                                     ColourZero zero = ColourZero::transparent);

}  // namespace sptconv
