#pragma once
// Turning a decoded picture into sprite cells: each scale x scale block of
// pixels is one cell, transparent pixels and black are empty, every other
// pixel must be one of the 16 EGA colours.

#include "tools/sptconv/cell_picture.h"
#include "tools/sptconv/rgba_image.h"

namespace sptconv {

// The largest number of pixels a cell side may take, in both directions.
constexpr int max_scale = 64;

// Larger pictures are refused before any pixel memory is taken.
constexpr int max_png_dimension = 4096;

// Throws ConversionError naming the size of a picture wider or taller than
// max_png_dimension pixels.
void check_picture_size(long long width, long long height);

struct ImageOptions {
    bool nearest = false;  // map foreign colours to the nearest EGA colour
    bool crop = false;     // keep the top-left field instead of refusing a larger picture
    int scale = 1;         // pixels per cell side
};

// Throws ConversionError naming the first pixel that cannot be a cell, or a
// picture that does not fit the field.
CellPicture cells_from_image(const RgbaImage& image, const ImageOptions& options);

// From a picture's size alone (at most max_png_dimension a side): how many of
// its top rows cells_from_image can use, or a ConversionError, as
// cells_from_image would give it, for a picture that cannot fit the field.
int rows_to_read(long long width, long long height, const ImageOptions& options);

}  // namespace sptconv
