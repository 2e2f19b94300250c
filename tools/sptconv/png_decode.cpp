#include "tools/sptconv/png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/sptconv/conversion_error.h"

namespace sptconv {
namespace {

constexpr std::size_t signature_size = 8;

// Ancillary chunks (text, palettes suggestions, profiles) are never needed
// here; larger ones are skipped without taking their memory, and only so
// many are kept.
constexpr png_alloc_size_t max_chunk_bytes = 1024 * 1024;
constexpr png_uint_32 max_cached_chunks = 64;

// libpng's allocations, counted against a budget. Each block carries its
// size in front so that the free function can give it back.
struct Allocations {
    std::size_t budget;
    std::size_t in_use;
};

constexpr std::size_t block_header = alignof(std::max_align_t);

png_voidp on_malloc(png_structp png, png_alloc_size_t size) {
    auto* allocations = static_cast<Allocations*>(png_get_mem_ptr(png));
    if (size > allocations->budget - allocations->in_use) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(block_header + size));
    if (!block) return nullptr;
    std::memcpy(block, &size, sizeof size);
    allocations->in_use += size;
    return block + block_header;
}

void on_free(png_structp png, png_voidp pointer) {
    if (!pointer) return;
    auto* allocations = static_cast<Allocations*>(png_get_mem_ptr(png));
    unsigned char* block = static_cast<unsigned char*>(pointer) - block_header;
    png_alloc_size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    allocations->in_use -= size;
    std::free(block);
}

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

// Palette pictures are read as their indices, so that an index beyond the
// palette is seen (libpng would make such a pixel black without a word).
void request_indices(png_structp png, png_infop info) {
    png_set_packing(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

bool is_palette(png_structp png, png_infop info) {
    return png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
}

// Between setjmp and a jump back no object with a destructor lives in this
// frame: the image, the palette indices and the row pointers belong to the
// caller.
bool read_image(png_structp png, png_infop info, RgbaImage& image, std::vector<png_byte>& indices,
                std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const bool palette = is_palette(png, info);
    if (palette) {
        request_indices(png, info);
    } else {
        request_rgba(png, info);
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    std::vector<png_byte>& pixels = palette ? indices : image.rgba;
    const std::size_t row_bytes = static_cast<std::size_t>(width) * (palette ? 1 : 4);
    pixels.assign(row_bytes * height, 0);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + y * row_bytes;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

// The palette's colours for the indices; throws ConversionError naming the
// first pixel whose index has no palette entry.
void expand_palette(png_structp png, png_infop info, const std::vector<png_byte>& indices, RgbaImage& image) {
    png_colorp palette = nullptr;
    int colours = 0;
    if (png_get_PLTE(png, info, &palette, &colours) == 0) colours = 0;
    png_bytep alphas = nullptr;
    int alpha_count = 0;
    if (png_get_tRNS(png, info, &alphas, &alpha_count, nullptr) == 0) alpha_count = 0;
    image.rgba.assign(indices.size() * 4, 0);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const int index = indices[i];
        if (index >= colours) {
            const std::size_t width = static_cast<std::size_t>(image.width);
            throw ConversionError("pixel (" + std::to_string(i % width) + ", " + std::to_string(i / width) +
                                  ") uses palette entry " + std::to_string(index) + ", but the palette has " +
                                  std::to_string(colours) + " colours");
        }
        std::uint8_t* rgba = image.rgba.data() + i * 4;
        rgba[0] = palette[index].red;
        rgba[1] = palette[index].green;
        rgba[2] = palette[index].blue;
        rgba[3] = index < alpha_count ? alphas[index] : 0xFF;
    }
}

std::uint32_t big_endian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// The size the header claims, checked before libpng sees it, so that the
// message can name it (libpng's own limit is the same, as a backstop).
void refuse_huge_header(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t header_end = signature_size + 8 + 8;
    if (size < header_end || std::memcmp(data + signature_size + 4, "IHDR", 4) != 0) return;
    const std::uint32_t width = big_endian(data + signature_size + 8);
    const std::uint32_t height = big_endian(data + signature_size + 12);
    check_picture_size(width, height);
}

}  // namespace

RgbaImage decode_png(const std::uint8_t* data, std::size_t size, std::size_t memory_budget) {
    if (size < signature_size || png_sig_cmp(data, 0, signature_size) != 0) {
        throw ConversionError("not a PNG file");
    }
    refuse_huge_header(data, size);
    Source source{data, size, 0, false, {}};
    Allocations allocations{memory_budget, 0};
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &source, on_error, on_warning, &allocations,
                                               on_malloc, on_free);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw ConversionError("out of memory reading the PNG");
    }
    png_set_read_fn(png, &source, on_read);
    png_set_user_limits(png, max_png_dimension, max_png_dimension);
    png_set_chunk_malloc_max(png, max_chunk_bytes);
    png_set_chunk_cache_max(png, max_cached_chunks);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Lets the fuzzer reach past the checksums it cannot forge.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    RgbaImage image;
    std::vector<png_byte> indices;
    std::vector<png_bytep> rows;
    bool read = false;
    try {
        read = read_image(png, info, image, indices, rows);
        if (read && is_palette(png, info)) expand_palette(png, info, indices, image);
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
