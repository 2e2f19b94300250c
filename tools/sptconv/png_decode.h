#pragma once
// Reading PNG data of any colour type through libpng. Colour values are taken
// as stored: no gamma or colour-space conversion, so palette entries keep
// their exact values.

#include <cstddef>
#include <cstdint>

#include "tools/sptconv/rgba_image.h"

namespace sptconv {

// Larger pictures are refused before any pixel memory is taken.
constexpr int max_png_dimension = 4096;

// Throws ConversionError for data that is not a complete, valid PNG.
RgbaImage decode_png(const std::uint8_t* data, std::size_t size);

}  // namespace sptconv
