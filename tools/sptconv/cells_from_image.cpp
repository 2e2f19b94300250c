#include "tools/sptconv/cells_from_image.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>

#include "sprite/field.h"
#include "tools/sptconv/conversion_error.h"
#include "tools/sptconv/ega_colours.h"

namespace sptconv {
namespace {

constexpr int opaque = 255;
constexpr int half_opaque = 128;

std::string position(int x, int y) { return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string hex_colour(Rgb rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
    return text;
}

// Exact means exact at the picture's own depth: a 16-bit sample that only
// rounds to an EGA colour's value is not that colour.
int pixel_colour(const RgbaImage& image, int x, int y, bool nearest) {
    const int alpha = image.alpha(x, y);
    const std::uint8_t rounded = image.rounding(x, y);
    if (alpha == 0 && (rounded & inexact_alpha) == 0) return 0;
    if (nearest) return alpha < half_opaque ? 0 : nearest_ega_colour(image.rgb(x, y));
    if (alpha != opaque || (rounded & inexact_alpha) != 0) {
        throw ConversionError(position(x, y) + " is partly transparent (alpha " +
                                  ((rounded & inexact_alpha) != 0 ? "near " : "") + std::to_string(alpha) + ")",
                              Remedy::nearest_colours, "--nearest maps it");
    }
    const auto colour = exact_ega_colour(image.rgb(x, y));
    if (!colour || (rounded & inexact_colour) != 0) {
        throw ConversionError(position(x, y) + " has colour " + ((rounded & inexact_colour) != 0 ? "near " : "") +
                                  hex_colour(image.rgb(x, y)) + ", which is none of the 16 EGA colours",
                              Remedy::nearest_colours, "--nearest maps it");
    }
    return *colour;
}

std::string size_in_cells(int width, int height, int scale) {
    std::string text = std::to_string(width) + " x " + std::to_string(height);
    if (scale == 1) return text + " pixels";
    return text + " cells of " + std::to_string(scale) + " x " + std::to_string(scale) + " pixels";
}

std::string field_size() {
    return std::to_string(sprite::field_columns) + " x " + std::to_string(sprite::field_rows);
}

bool same_cell(const RgbaImage& image, int x1, int y1, int x2, int y2) {
    const std::uint8_t* a = image.pixel(x1, y1);
    const std::uint8_t* b = image.pixel(x2, y2);
    return (a[3] == 0 && b[3] == 0) || std::equal(a, a + 4, b);
}

// The side of the largest square blocks the picture is made of: every
// change of colour lies on their grid. A picture saved with --scale N has
// blocks of N (or a multiple of N, where neighbouring cells agree).
int block_size(const RgbaImage& image) {
    int size = std::gcd(image.width, image.height);
    for (int y = 0; y < image.height && size > 1; ++y) {
        for (int x = 0; x < image.width && size > 1; ++x) {
            if (x > 0 && !same_cell(image, x, y, x - 1, y)) size = std::gcd(size, x);
            if (y > 0 && !same_cell(image, x, y, x, y - 1)) size = std::gcd(size, y);
        }
    }
    return size;
}

// The scale at which the picture's own blocks become cells of the field, 0
// when that is no larger than the scale given or the cells would not fit:
// a hint for a picture made with --scale.
int fitting_scale(const RgbaImage& image, int scale) {
    const int block = block_size(image);
    for (int hint = std::min(block, max_scale); hint > scale; --hint) {
        if (block % hint == 0 && hint % scale == 0 && image.width / hint <= sprite::field_columns &&
            image.height / hint <= sprite::field_rows) {
            return hint;
        }
    }
    return 0;
}

ConversionError too_large(int width, int height, int scale, int hint) {
    ConversionError error("the picture is " + size_in_cells(width / scale, height / scale, scale) +
                              ", larger than the " + field_size() + " field",
                          Remedy::crop_or_scale,
                          "--crop keeps its top-left part" +
                              (hint ? ", --scale " + std::to_string(hint) + " reads it as cells of " +
                                          std::to_string(hint) + " x " + std::to_string(hint) + " pixels"
                                    : std::string()));
    error.scale_hint = hint;
    return error;
}

bool fits(long long width, long long height, int scale) {
    return width / scale <= sprite::field_columns && height / scale <= sprite::field_rows;
}

// The pixel rectangle that becomes cells, after cropping; checks it fits.
void check_area(const RgbaImage& image, const ImageOptions& options, int width, int height) {
    const int scale = options.scale;
    if (width % scale != 0 || height % scale != 0) {
        throw ConversionError("the picture's " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels do not divide into cells of " + std::to_string(scale) + " x " +
                              std::to_string(scale));
    }
    if (!fits(width, height, scale)) {
        throw too_large(image.width, image.height, scale, fitting_scale(image, scale));
    }
}

}  // namespace

CellPicture cells_from_image(const RgbaImage& image, const ImageOptions& options) {
    const int scale = options.scale;
    const int width = options.crop ? std::min(image.width, sprite::field_columns * scale) : image.width;
    const int height = options.crop ? std::min(image.height, sprite::field_rows * scale) : image.height;
    check_area(image, options, width, height);
    CellPicture cells(width / scale, height / scale);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int colour = pixel_colour(image, x, y, options.nearest);
            std::uint8_t& cell = cells.at(x / scale, y / scale);
            if (x % scale == 0 && y % scale == 0) {
                cell = static_cast<std::uint8_t>(colour);
            } else if (cell != colour) {
                throw ConversionError(position(x, y) + " differs from the top-left pixel of its " +
                                      std::to_string(scale) + " x " + std::to_string(scale) + " cell");
            }
        }
    }
    return cells;
}

int rows_to_read(long long width, long long height, const ImageOptions& options) {
    const int scale = options.scale;
    if (options.crop) return static_cast<int>(std::min<long long>(height, sprite::field_rows * scale));
    if (fits(width, height, scale)) return static_cast<int>(height);
    // Only a picture whose sides some larger scale divides into a field can
    // be one saved with that scale; the hint for it needs the pixels.
    for (int hint = max_scale; hint > scale; --hint) {
        if (hint % scale == 0 && width % hint == 0 && height % hint == 0 && fits(width, height, hint)) {
            return static_cast<int>(height);
        }
    }
    throw too_large(static_cast<int>(width), static_cast<int>(height), scale, 0);
}

void check_picture_size(long long width, long long height) {
    if (width <= max_png_dimension && height <= max_png_dimension) return;
    const std::string most = std::to_string(max_png_dimension);
    throw ConversionError("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels; at most " + most + " x " + most + " can be read");
}

}  // namespace sptconv
