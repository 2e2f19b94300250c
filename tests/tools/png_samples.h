#pragma once
// PNG files of any colour type for the tests, made with libpng's simple API.

#include <png.h>

#include <csetjmp>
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
    // libpng needs the structure zeroed and its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    png_alloc_size_t size = 0;
    // Without a buffer this call only reports the size needed. The stride of 0 tells libpng that
    // rows follow each other without padding, and the null colour map rules out palette formats.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error(image.message);
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error(image.message);
    }
    // The second call sets size to the bytes really written, so any surplus is cut off.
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

inline void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

// A PNG made with libpng's full API, for what its simple API cannot write:
// the header as given, then setup(png, info) (a palette, say), then the
// rows; empty when libpng fails.
template <class Setup>
inline std::vector<std::uint8_t> written_png(png_uint_32 width, int depth, int colour_type,
                                             const std::vector<std::vector<png_byte>>& rows, Setup setup) {
    std::vector<std::uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, append_bytes, nullptr);
    png_set_IHDR(png, info, width, static_cast<png_uint_32>(rows.size()), depth, colour_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    setup(png, info);
    png_write_info(png, info);
    for (const std::vector<png_byte>& row : rows) png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// One row of 16-bit pixels, RGB or RGBA, with the samples as given.
inline std::vector<std::uint8_t> sixteen_bit_png(const std::vector<std::uint16_t>& samples, bool alpha) {
    const int channels = alpha ? 4 : 3;
    std::vector<png_byte> row;
    for (std::uint16_t sample : samples) row.insert(row.end(), {png_byte(sample >> 8), png_byte(sample & 0xFF)});
    return written_png(static_cast<png_uint_32>(samples.size() / channels), 16,
                       alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, {row}, [](png_structp, png_infop) {});
}

// An 8-bit palette picture whose rows hold the given indices, which may
// point past the palette's colour_count entries (white, then grey, ...).
inline std::vector<std::uint8_t> palette_png(int colour_count, const std::vector<std::vector<int>>& rows) {
    std::vector<png_color> palette;
    for (int i = 0; i < colour_count; ++i) {
        const auto grey = static_cast<png_byte>(0xFF - 0x55 * i);
        palette.push_back({grey, grey, grey});
    }
    std::vector<std::vector<png_byte>> indices;
    for (const std::vector<int>& row : rows) indices.emplace_back(row.begin(), row.end());
    return written_png(static_cast<png_uint_32>(rows[0].size()), 8, PNG_COLOR_TYPE_PALETTE, indices,
                       [&](png_structp png, png_infop info) {
                           png_set_check_for_invalid_index(png, 0);
                           png_set_PLTE(png, info, palette.data(), colour_count);
                       });
}

}  // namespace sptconv::test
