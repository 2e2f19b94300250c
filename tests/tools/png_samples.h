#pragma once
// PNG files of any colour type for the tests, made with libpng's simple API.

#include <png.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "machine/colour.h"
#include "tools/sptconv/rgba_image.h"

namespace sptconv::test {

// format: PNG_FORMAT_RGBA, PNG_FORMAT_RGB, PNG_FORMAT_GRAY, ... with the
// pixel bytes laid out as that format says.
inline std::vector<std::uint8_t> png_of(int width, int height, png_uint_32 format,
                                        const std::vector<std::uint8_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error(image.message);
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error(image.message);
    }
    bytes.resize(size);
    return bytes;
}

inline std::vector<std::uint8_t> rgba_png(const RgbaImage& picture) {
    return png_of(picture.width, picture.height, PNG_FORMAT_RGBA, picture.rgba);
}

// A picture of one colour, opaque.
inline RgbaImage filled(int width, int height, std::uint32_t rgb, std::uint8_t alpha = 255) {
    RgbaImage picture{width, height, {}, {}};
    for (int i = 0; i < width * height; ++i) {
        const machine::Rgb bytes = machine::rgb_bytes(rgb);
        picture.rgba.insert(picture.rgba.end(), {bytes.red, bytes.green, bytes.blue, alpha});
    }
    return picture;
}

inline void set(RgbaImage& picture, int x, int y, std::uint32_t rgb, std::uint8_t alpha = 255) {
    std::uint8_t* p = picture.rgba.data() + (static_cast<std::size_t>(y) * picture.width + x) * 4;
    const machine::Rgb bytes = machine::rgb_bytes(rgb);
    p[0] = bytes.red;
    p[1] = bytes.green;
    p[2] = bytes.blue;
    p[3] = alpha;
}

}  // namespace sptconv::test
