/*
 * Turns a grid of cell colours into PNG bytes in memory, each cell a square of scale pixels.
 * encode_png owns the output, the row buffer and the libpng structs, while write_image makes the
 * calls for header, rows and end. When one of those fails, on_error keeps the text in the Sink and
 * jumps back into write_image, which returns false; encode_png then frees the structs and throws.
 */
#include "tools/sptconv/png_encode.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <string>

#include "machine/geometry.h"
#include "tools/sptconv/conversion_error.h"
#include "tools/sptconv/ega_colours.h"

namespace sptconv {
namespace {

constexpr int bits_per_pixel = 4;  // 16 palette entries

// What the libpng callbacks see; libpng leaves by longjmp, so the vectors
// belong to the caller and this frame keeps nothing with a destructor.
struct Sink {
    std::vector<std::uint8_t>* bytes;
    char message[256];
};

// libpng requires that this handler does not return. snprintf cuts a text over 255 characters and
// still ends it with a zero.
void on_error(png_structp png, png_const_charp text) {
    auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s", text);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void on_write(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        sink->bytes->insert(sink->bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    // png_error jumps, so it waits until the catch block has ended; jumping out of the handler
    // would leave the exception unfinished.
    if (!stored) png_error(png, "out of memory");
}

// Must be given even though a vector needs no flushing: libpng's default would take the Sink for a
// FILE*.
void on_flush(png_structp) {}

void write_header(png_structp png, png_infop info, int width, int height, ColourZero zero) {
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bits_per_pixel,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[machine::colour_count];
    for (int colour = 0; colour < machine::colour_count; ++colour) {
        const Rgb rgb = ega_rgb(colour);
        palette[colour] = {rgb.red, rgb.green, rgb.blue};
    }
    png_set_PLTE(png, info, palette, machine::colour_count);
    png_byte empty_alpha = 0;
    // One alpha entry covers colour 0 alone; palette entries beyond the tRNS chunk count as
    // opaque.
    if (zero == ColourZero::transparent) png_set_tRNS(png, info, &empty_alpha, 1, nullptr);
    png_write_info(png, info);
}

// Two pixels a byte, the left one in the high half.
void fill_row(const CellPicture& picture, int y, int scale, std::vector<png_byte>& row) {
    std::fill(row.begin(), row.end(), 0);
    const int width = picture.width * scale;
    for (int x = 0; x < width; ++x) {
        const int colour = picture.at(x / scale, y) & 0x0F;
        // The halves are ORed in, so the row has to be zeroed first. Colours 1, 2, 3 at scale 1
        // give the bytes 0x12 0x30.
        row[x / 2] |= static_cast<png_byte>(x % 2 == 0 ? colour << 4 : colour);
    }
}

bool write_image(png_structp png, png_infop info, const CellPicture& picture, int scale, ColourZero zero,
                 std::vector<png_byte>& row) {
    if (setjmp(png_jmpbuf(png))) return false;
    write_header(png, info, picture.width * scale, picture.height * scale, zero);
    for (int y = 0; y < picture.height; ++y) {
        fill_row(picture, y, scale, row);
        for (int repeat = 0; repeat < scale; ++repeat) png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encode_png(const CellPicture& picture, int scale, ColourZero zero) {
    std::vector<std::uint8_t> bytes;
    // Rounded up for an odd width: 3 pixels need (3 + 1) / 2 = 2 bytes.
    std::vector<png_byte> row((static_cast<std::size_t>(picture.width) * scale + 1) / 2);
    Sink sink{&bytes, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers a failure of either create call; destroying a null png does nothing.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw ConversionError("out of memory writing the PNG");
    }
    png_set_write_fn(png, &sink, on_write, on_flush);
    const bool written = write_image(png, info, picture, scale, zero, row);
    png_destroy_write_struct(&png, &info);
    if (!written) throw ConversionError("cannot write the PNG: " + std::string(sink.message));
    return bytes;
}

}  // namespace sptconv
