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
constexpr png_size_t compressed_step = 1024;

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
    // After the last row libpng inflates whatever compressed data follows,
    // however much that is, to see the stream end. The rows decoded are
    // counted down, and once none is left reading stops there.
    unsigned long long rows_left;
    bool rows_complete;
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
    if (source->rows_left == 0) {
        source->rows_complete = true;
        png_longjmp(png, 1);
    }
    if (source->size - source->position < length) {
        std::snprintf(source->message, sizeof source->message, "the PNG data ends early");
        png_longjmp(png, 1);
    }
    std::memcpy(out, source->data + source->position, length);
    source->position += length;
}

// Called for each row decoded, after it is inflated and before it is copied
// out (the copy needs no more data).
void on_row(png_structp png, png_row_infop, png_bytep) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->rows_left > 0) --source->rows_left;
}

// The rows the compressed data holds: an interlaced picture has each pass's
// rows, where the pass has any column.
unsigned long long stored_rows(png_uint_32 width, png_uint_32 height, bool interlaced) {
    if (!interlaced) return height;
    unsigned long long rows = 0;
    for (int pass = 0; pass < 7; ++pass) {
        if (PNG_PASS_COLS(width, pass) != 0) rows += PNG_PASS_ROWS(height, pass);
    }
    return rows;
}

// Every input becomes RGBA: 8 bits a sample, or 16 for a 16-bit picture so
// that take_row can tell which samples are exact 8-bit values.
void request_rgba(png_structp png, png_infop info) {
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);  // the low byte for 8-bit pictures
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

// One row of 16-bit RGBA samples (big-endian) as 8-bit ones, rounded as
// libpng rounds, each pixel marked where a sample was not exact.
void take_row(const png_byte* samples, std::size_t width, std::uint8_t* rgba, std::uint8_t* inexact) {
    for (std::size_t x = 0; x < width; ++x) {
        std::uint8_t marks = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            const unsigned wide = unsigned{samples[(x * 4 + c) * 2]} << 8 | samples[(x * 4 + c) * 2 + 1];
            const unsigned narrow = (wide * 255 + 32895) >> 16;
            rgba[x * 4 + c] = static_cast<std::uint8_t>(narrow);
            if (narrow * 257 != wide) marks |= c == 3 ? inexact_alpha : inexact_colour;
        }
        inexact[x] = marks;
    }
}

// How the rows are read, and into what; plain data in the caller's frame,
// since read_rows may be left by longjmp.
struct Rows {
    png_uint_32 width;
    png_uint_32 wanted;  // the top rows kept
    bool palette;        // into indices, else into the image's rgba
    bool sixteen;        // through wide and take_row
    bool interlaced;     // read whole
    png_uint_32 taken;   // rows that went through take_row while reading
    std::size_t row_bytes;
    std::size_t wide_bytes;
};

// Reads the top rows of the picture, at most `most`, into image (or
// indices), as far as finish_rows does not. Rows are read one by one where
// the picture is not interlaced, so the data after the last row wanted is
// never inflated; an interlaced picture spreads every row over the whole
// data and is read whole.
//
// Between setjmp and a jump back no object with a destructor lives in this
// frame: the image and the row buffers belong to the caller.
bool read_rows(png_structp png, png_infop info, png_uint_32 most, RgbaImage& image, std::vector<png_byte>& indices,
               std::vector<png_byte>& wide, std::vector<png_bytep>& pointers, Rows& rows) {
    if (setjmp(png_jmpbuf(png))) return static_cast<Source*>(png_get_io_ptr(png))->rows_complete;
    png_read_info(png, info);
    rows.width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    rows.palette = is_palette(png, info);
    png_set_read_user_transform_fn(png, on_row);
    if (rows.palette) {
        request_indices(png, info);
    } else {
        request_rgba(png, info);
    }
    rows.wanted = most < height ? most : height;
    rows.sixteen = !rows.palette && png_get_bit_depth(png, info) == 16;
    rows.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    static_cast<Source*>(png_get_io_ptr(png))->rows_left =
        rows.interlaced || rows.wanted == height ? stored_rows(rows.width, height, rows.interlaced) : ~0ULL;
    image.width = static_cast<int>(rows.width);
    image.height = static_cast<int>(rows.wanted);
    std::vector<png_byte>& pixels = rows.palette ? indices : image.rgba;
    rows.row_bytes = static_cast<std::size_t>(rows.width) * (rows.palette ? 1 : 4);
    rows.wide_bytes = png_get_rowbytes(png, info);
    pixels.assign(rows.row_bytes * (rows.interlaced && !rows.sixteen ? height : rows.wanted), 0);
    if (rows.sixteen) {
        wide.assign(rows.wide_bytes * (rows.interlaced ? height : 1), 0);
        image.inexact.assign(static_cast<std::size_t>(rows.width) * rows.wanted, 0);
    }
    png_byte* into = rows.sixteen ? wide.data() : pixels.data();
    const std::size_t stride = rows.sixteen ? rows.wide_bytes : rows.row_bytes;
    if (rows.interlaced) {
        pointers.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) pointers[y] = into + y * stride;
        png_read_image(png, pointers.data());
        return true;
    }
    for (png_uint_32 y = 0; y < rows.wanted; ++y) {
        png_byte* row = rows.sixteen ? into : into + y * stride;
        png_read_row(png, row, nullptr);
        if (rows.sixteen) {
            take_row(row, rows.width, image.rgba.data() + y * rows.row_bytes,
                     image.inexact.data() + y * rows.width);
            rows.taken = y + 1;
        }
    }
    return true;
}

// png_read_end is never called: it too would inflate all the data after the
// rows. check_chunk_layout has seen the chunks up to IEND instead.

// What read_rows left to do: 16-bit rows not yet taken (all of an
// interlaced picture, or the last row when reading stopped in it), and the
// rows of an interlaced picture below those wanted.
void finish_rows(const Rows& rows, const std::vector<png_byte>& wide, RgbaImage& image,
                 std::vector<png_byte>& indices) {
    if (rows.sixteen) {
        for (png_uint_32 y = rows.taken; y < rows.wanted; ++y) {
            const png_byte* row = wide.data() + (rows.interlaced ? y * rows.wide_bytes : 0);
            take_row(row, rows.width, image.rgba.data() + y * rows.row_bytes,
                     image.inexact.data() + y * rows.width);
        }
    }
    (rows.palette ? indices : image.rgba).resize(rows.row_bytes * rows.wanted);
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

// The size the header claims, false when there is no header to read (libpng
// then names the fault).
bool header_size(const std::uint8_t* data, std::size_t size, std::uint32_t& width, std::uint32_t& height) {
    constexpr std::size_t header_end = signature_size + 8 + 8;
    if (size < header_end || std::memcmp(data + signature_size + 4, "IHDR", 4) != 0) return false;
    width = big_endian(data + signature_size + 8);
    height = big_endian(data + signature_size + 12);
    return true;
}

// Every chunk is whole up to IEND, checked without reading any chunk's data,
// since reading stops after the last row the picture needs.
void check_chunk_layout(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t chunk_frame = 12;  // length, type, checksum
    constexpr std::uint32_t longest_chunk = 0x7FFFFFFF;
    std::size_t position = signature_size;
    for (;;) {
        if (size - position < chunk_frame) throw ConversionError("the PNG data ends early");
        const std::uint32_t length = big_endian(data + position);
        if (length > longest_chunk) throw ConversionError("broken PNG: a chunk length is out of range");
        if (size - position - chunk_frame < length) throw ConversionError("the PNG data ends early");
        const bool end = std::memcmp(data + position + 4, "IEND", 4) == 0;
        position += chunk_frame + length;
        if (end) return;
    }
}

// fit: the options the picture is read for (only the rows they use), or
// null for the whole picture.
RgbaImage decode(const std::uint8_t* data, std::size_t size, const ImageOptions* fit, std::size_t memory_budget,
                 std::size_t* bytes_read) {
    if (size < signature_size || png_sig_cmp(data, 0, signature_size) != 0) {
        throw ConversionError("not a PNG file");
    }
    // The size is checked before libpng sees it, so that the message can name
    // it (libpng's own limit is the same, as a backstop).
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    png_uint_32 wanted = PNG_UINT_31_MAX;
    if (header_size(data, size, width, height)) {
        check_picture_size(width, height);
        if (fit) wanted = static_cast<png_uint_32>(rows_to_read(width, height, *fit));
    }
    check_chunk_layout(data, size);
    Source source{data, size, 0, false, {}, ~0ULL, false};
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
    // What is already taken in when the last row is done still gets inflated:
    // small steps keep that to about a megabyte even of compressed zeros.
    png_set_compression_buffer_size(png, compressed_step);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Lets the fuzzer reach past the checksums it cannot forge.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    RgbaImage image;
    std::vector<png_byte> indices;
    std::vector<png_byte> wide;
    std::vector<png_bytep> pointers;
    Rows rows{};
    bool read = false;
    try {
        read = read_rows(png, info, wanted, image, indices, wide, pointers, rows);
        if (read) finish_rows(rows, wide, image, indices);
        if (read && rows.palette) expand_palette(png, info, indices, image);
    } catch (...) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (bytes_read) *bytes_read = source.position;
    if (!read) {
        const std::string message = source.message;
        throw ConversionError(source.broken ? "broken PNG: " + message : message);
    }
    return image;
}

}  // namespace

RgbaImage decode_png(const std::uint8_t* data, std::size_t size, std::size_t memory_budget) {
    return decode(data, size, nullptr, memory_budget, nullptr);
}

RgbaImage decode_png_to_fit(const std::uint8_t* data, std::size_t size, const ImageOptions& options,
                            std::size_t memory_budget, std::size_t* bytes_read) {
    return decode(data, size, &options, memory_budget, bytes_read);
}

}  // namespace sptconv
