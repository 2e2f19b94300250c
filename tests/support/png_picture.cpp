/*
 * Reads a PNG through libpng's simplified API and turns each pixel into its EGA colour number,
 * giving up at the first colour outside the palette.
 */
#include "tests/support/png_picture.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "machine/colour.h"
#include "machine/geometry.h"

namespace test_support {

namespace {

// Packs the bytes as 0xRRGGBB, the form of the palette entries, and accepts exact matches only.
std::optional<int> colour_number(const std::uint8_t* rgb) {
    const std::uint32_t packed = (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
    for (int colour = 0; colour < machine::colour_count; ++colour) {
        if (machine::ega_palette[colour] == packed) return colour;
    }
    return std::nullopt;
}

}  // namespace

std::optional<console::Page> read_png_picture(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    if (image.width != machine::screen_width || image.height != machine::screen_height) {
        // Leaving before the finish call means freeing libpng's state here; png_image_finish_read
        // frees it itself, even on failure.
        png_image_free(&image);
        return std::nullopt;
    }
    // Set before PNG_IMAGE_SIZE, which works out the buffer from the format: three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
    console::Page page;
    for (int y = 0; y < machine::screen_height; ++y) {
        for (int x = 0; x < machine::screen_width; ++x) {
            const std::optional<int> colour =
                colour_number(&rgb[(static_cast<std::size_t>(y) * image.width + x) * 3]);
            if (!colour) return std::nullopt;
            page.at(x, y) = static_cast<std::uint8_t>(*colour);
        }
    }
    return page;
}

}  // namespace test_support
