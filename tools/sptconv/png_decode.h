#pragma once
// Reading PNG data of any colour type through libpng. Colour values are taken
// as stored: no gamma or colour-space conversion, so palette entries keep
// their exact values.

#include <cstddef>
#include <cstdint>

#include "tools/sptconv/cells_from_image.h"  // max_png_dimension
#include "tools/sptconv/rgba_image.h"

namespace sptconv {

// What libpng itself may allocate while reading one picture, all chunks and
// row buffers together; the picture's own pixels are not counted.
constexpr std::size_t default_png_memory_budget = std::size_t{256} * 1024 * 1024;

// Throws ConversionError for data that is not a complete, valid PNG, and for
// one whose reading would take more than memory_budget bytes inside libpng.
RgbaImage decode_png(const std::uint8_t* data, std::size_t size,
                     std::size_t memory_budget = default_png_memory_budget);

// The same for a picture to be made into cells with options: one that cannot
// fit the field is refused from its header, before any pixel is decoded,
// and only the rows cells_from_image uses are read. Decoding stops after the
// last row read; data after it is never inflated. bytes_read, when given,
// gets how many bytes of data libpng took in.
RgbaImage decode_png_to_fit(const std::uint8_t* data, std::size_t size, const ImageOptions& options,
                            std::size_t memory_budget = default_png_memory_budget,
                            std::size_t* bytes_read = nullptr);

}  // namespace sptconv
