#include "tools/sptconv/png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/sptconv/conversion_error.h"

namespace sptconv {
namespace {

constexpr std::size_t signature_size = 8;

// What the libpng callbacks see. libpng leaves by longjmp, so this holds only
// plain data and lives in the caller's frame.
struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
    bool broken;  // a fault libpng found, as opposed to one of our limits
    char message[256];
};

void on_error(png_structp png, png_const_charp text) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    source->broken = true;
    std::snprintf(source->message, sizeof source->message, "%s", text);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void on_read(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->size - source->position < length) {
        std::snprintf(source->message, sizeof source->message, "the PNG data ends early");
        png_longjmp(png, 1);
    }
    std::memcpy(out, source->data + source->position, length);
    source->position += length;
}

// Every input becomes 8-bit RGBA.
void request_rgba(png_structp png, png_infop info) {
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Between setjmp and a jump back no object with a destructor lives in this
// frame: the image and the row pointers belong to the caller.
bool read_image(png_structp png, png_infop info, RgbaImage& image, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width > max_png_dimension || height > max_png_dimension) {
        auto* source = static_cast<Source*>(png_get_error_ptr(png));
        std::snprintf(source->message, sizeof source->message,
                      "the picture is %u x %u pixels; at most %d x %d can be read",
                      static_cast<unsigned>(width), static_cast<unsigned>(height),
                      max_png_dimension, max_png_dimension);
        return false;
    }
    request_rgba(png, info);
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = image.rgba.data() + static_cast<std::size_t>(y) * width * 4;
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

RgbaImage decode_png(const std::uint8_t* data, std::size_t size) {
    if (size < signature_size || png_sig_cmp(data, 0, signature_size) != 0) {
        throw ConversionError("not a PNG file");
    }
    Source source{data, size, 0, false, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw ConversionError("out of memory reading the PNG");
    }
    png_set_read_fn(png, &source, on_read);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Lets the fuzzer reach past the checksums it cannot forge.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    RgbaImage image;
    std::vector<png_bytep> rows;
    bool read = false;
    try {
        read = read_image(png, info, image, rows);
    } catch (...) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) {
        const std::string message = source.message;
        throw ConversionError(source.broken ? "broken PNG: " + message : message);
    }
    return image;
}

}  // namespace sptconv
