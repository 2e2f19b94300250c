// Encoding cells as PNG, decoding PNG of every colour type, and the
// checks that turn a decoded picture into cells.

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "machine/geometry.h"
#include "tests/tools/png_samples.h"
#include "tools/sptconv/cells_from_image.h"
#include "tools/sptconv/conversion_error.h"
#include "tools/sptconv/png_decode.h"
#include "tools/sptconv/png_encode.h"

namespace sptconv {
namespace {

using test::filled;
using test::palette_png;
using test::png_of;
using test::rgba_png;
using test::set;
using test::sixteen_bit_png;

CellPicture all_colours() {
    CellPicture picture(machine::colour_count, 1);
    for (int colour = 0; colour < machine::colour_count; ++colour) {
        picture.at(colour, 0) = static_cast<std::uint8_t>(colour);
    }
    return picture;
}

RgbaImage decode(const std::vector<std::uint8_t>& bytes) { return decode_png(bytes.data(), bytes.size()); }

// Why the picture is refused, the same whether it is decoded whole or only
// as far as the options need.
std::string refusal(const std::vector<std::uint8_t>& bytes, const ImageOptions& options = {}) {
    // Decoding happens inside the try block, through the callback, so a refusal by the decoder and
    // one by cells_from_image end up in the same catch. An exception of another type is not caught
    // here and fails the calling test.
    const auto why = [&](const std::function<RgbaImage()>& decoded) {
        try {
            cells_from_image(decoded(), options);
        } catch (const ConversionError& error) {
            return std::string(error.what());
        }
        return std::string("(accepted)");
    };
    const std::string whole = why([&] { return decode(bytes); });
    // This is EXPECT rather than ASSERT because ASSERT can only be used in functions that return
    // void. The text from the whole decode is returned even when the two differ, so the caller
    // still checks its own expectation.
    EXPECT_EQ(why([&] { return decode_png_to_fit(bytes.data(), bytes.size(), options); }), whole);
    return whole;
}

TEST(PngEncoding, GivesTheEgaColoursWithColourZeroTransparentOrBlack) {
    for (const ColourZero zero : {ColourZero::transparent, ColourZero::black}) {
        const bool transparent = zero == ColourZero::transparent;
        const RgbaImage image = decode(encode_png(all_colours(), 1, zero));
        ASSERT_EQ(image.width, 16);
        ASSERT_EQ(image.height, 1);
        for (int colour = 0; colour < machine::colour_count; ++colour) {
            const Rgb rgb = image.rgb(colour, 0);
            const std::uint32_t value = (rgb.red << 16) | (rgb.green << 8) | rgb.blue;
            EXPECT_EQ(value, machine::ega_palette[colour]) << "colour " << colour;
            EXPECT_EQ(image.alpha(colour, 0), colour == 0 && transparent ? 0 : 255)
                << "colour " << colour << (transparent ? " transparent" : " black");
        }
    }
}

TEST(PngEncoding, IsIndexedWithFourBitsAPixel) {
    const std::vector<std::uint8_t> bytes = encode_png(all_colours(), 1);
    // IHDR follows the signature and the chunk's length and type.
    ASSERT_GT(bytes.size(), 26u);
    // Eight signature bytes, four of length and four of type put the IHDR data at byte 16. Width
    // and height take eight more, which leaves the depth at 24 and the colour type at 25. The size
    // check above must stop the test first, or these reads could pass the end.
    EXPECT_EQ(bytes[24], 4) << "bit depth";
    EXPECT_EQ(bytes[25], 3) << "colour type: palette";
}

TEST(PngEncoding, ScaleMakesEachCellASquareBlockAndReadsBack) {
    // The picture is wider than it is high and its colours are not placed symmetrically, so
    // swapped axes or a wrong row order would change the result.
    CellPicture picture(3, 2);
    picture.at(0, 0) = 4;
    picture.at(2, 1) = 15;
    picture.at(1, 1) = 2;
    for (int scale : {1, 2, 5, 8}) {
        const std::vector<std::uint8_t> bytes = encode_png(picture, scale);
        const RgbaImage image = decode(bytes);
        EXPECT_EQ(image.width, 3 * scale) << "scale " << scale;
        EXPECT_EQ(image.height, 2 * scale) << "scale " << scale;
        ImageOptions options;
        // The reader has to be told the scale. At scale 5 the image is 15 x 10 pixels, and only
        // cells of 5 x 5 bring it back to 3 x 2.
        options.scale = scale;
        EXPECT_EQ(cells_from_image(image, options), picture) << "scale " << scale;
    }
}

TEST(PngDecoding, AcceptsEveryColourTypeByItsStoredValues) {
    struct Case {
        const char* name;
        // One of libpng's simple API formats. It fixes how many bytes a pixel takes, so the two
        // pixels below need 6, 8, 2 and 4 bytes in turn.
        png_uint_32 format;
        std::vector<std::uint8_t> pixels;    // two pixels
        std::vector<std::uint8_t> expected;  // their cells
    };
    // The colours must match an EGA colour exactly, as 0xAA5500 does for 6 and grey 0x55 for 8.
    // The pixels with alpha 0 carry colours that are not in the palette (0x123456, grey 0x80) and
    // still become cell 0, so alpha is considered before colour.
    const Case cases[] = {
        {"rgb", PNG_FORMAT_RGB, {0xAA, 0x55, 0x00, 0x00, 0x00, 0x00}, {6, 0}},
        {"rgba", PNG_FORMAT_RGBA, {0x55, 0xFF, 0xFF, 0xFF, 0x12, 0x34, 0x56, 0x00}, {11, 0}},
        {"grey", PNG_FORMAT_GRAY, {0x55, 0xAA}, {8, 7}},
        {"grey and alpha", PNG_FORMAT_GA, {0xFF, 0xFF, 0x80, 0x00}, {15, 0}},
    };
    for (const Case& c : cases) {
        const CellPicture cells = cells_from_image(decode(png_of(2, 1, c.format, c.pixels)), {});
        EXPECT_EQ(cells.cells, c.expected) << c.name;
    }
}

TEST(PngDecoding, SixteenBitSamplesKeepTheirColour) {
    // Stored as written: the decoder applies no gamma even though this file
    // carries a linear one.
    const std::vector<std::uint16_t> samples = {0xFFFF, 0x5555, 0x5555};
    std::vector<std::uint8_t> pixels(samples.size() * 2);
    // The simple API takes linear samples as 16-bit numbers in the machine's own byte order, so
    // the memory is copied as it is. Swapping bytes here would be wrong, unlike in
    // sixteen_bit_png, which builds rows in file order.
    std::memcpy(pixels.data(), samples.data(), pixels.size());
    const CellPicture cells = cells_from_image(decode(png_of(1, 1, PNG_FORMAT_LINEAR_RGB, pixels)), {});
    // 0xFFFF, 0x5555, 0x5555 read as stored is #FF5555, colour 12. Converting from linear to sRGB
    // would lift 0x55 to about 0x9C, which no EGA colour has, and the picture would be refused.
    EXPECT_EQ(cells.at(0, 0), 12);
}

// A 16-bit sample is the EGA colour's only when it is that colour exactly
// at 16 bits (0xAA is 0xAAAA there); one that merely rounds to it is not.
TEST(PngDecoding, SixteenBitColoursAreExactAtTheirOwnDepth) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> samples;
        bool alpha;
        bool nearest;
        std::string expected;  // the colour number, or a part of the refusal
    };
    // An 8-bit value v is v * 257 at 16 bits, so 0xAA is 43690. 0xAA7F is 43647, which rounds to
    // 0xAA but is not equal to it, and is refused unless nearest is set. In the same way alpha
    // 0xFFFE rounds to 255 and 0x0001 to 0, yet neither counts as fully opaque or fully
    // transparent.
    const Case cases[] = {
        {"red", {0xAAAA, 0, 0}, false, false, "4"},
        {"near red", {0xAA7F, 0, 0}, false, false, "has colour near #AA0000, which is none"},
        {"near red, nearest", {0xAA7F, 0, 0}, false, true, "4"},
        {"light red", {0xFFFF, 0x5555, 0x5555}, false, false, "12"},
        {"near light red", {0xFFFF, 0x5555, 0x5556}, false, false, "none of the 16 EGA colours"},
        {"opaque", {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, true, false, "15"},
        {"nearly opaque", {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFE}, true, false, "partly transparent (alpha near 255)"},
        {"nearly opaque, nearest", {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFE}, true, true, "15"},
        {"nearly transparent", {0xFFFF, 0xFFFF, 0xFFFF, 0x0001}, true, false, "partly transparent (alpha near 0)"},
        {"transparent", {0x1234, 0x5678, 0x9ABC, 0}, true, false, "0"},
    };
    for (const Case& c : cases) {
        ImageOptions options;
        options.nearest = c.nearest;
        const std::vector<std::uint8_t> bytes = sixteen_bit_png(c.samples, c.alpha);
        // Every case goes through refusal, including those expected to pass, so both ways of
        // decoding are compared for each of them.
        const std::string why = refusal(bytes, options);
        if (why != "(accepted)") {
            EXPECT_NE(why.find(c.expected), std::string::npos) << c.name << ": " << why;
            // A refused picture has no cell to look at, and decoding it again below would throw
            // out of the test.
            continue;
        }
        EXPECT_EQ(std::to_string(cells_from_image(decode(bytes), options).at(0, 0)), c.expected) << c.name;
    }
}

// Writes length, type, data and CRC. The type must have at least four characters, of which four
// are used. The length counts the data alone, while the CRC covers type and data.
void append_chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    const auto append_number = [&png](std::uint32_t value) {
        // PNG numbers have the highest byte first: a length of 13 is written as 0, 0, 0, 13.
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    append_number(static_cast<std::uint32_t>(data.size()));
    // Taken after the length has been written, so that the CRC starts at the type. For IEND, which
    // has no data, it covers just those four letters.
    const std::size_t from = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    append_number(static_cast<std::uint32_t>(crc32(0, png.data() + from, static_cast<uInt>(png.size() - from))));
}

// A transparent RGBA picture whose compressed pixels go on with `extra`
// zero bytes after its last row: a small file that inflates to a lot.
// The position of its IDAT chunk goes to idat.
std::vector<std::uint8_t> zero_bomb_png(std::uint32_t width, std::uint32_t height, std::size_t extra,
                                        bool interlaced, std::size_t& idat) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    // Eight bits a sample, colour type 6 (RGBA), the standard compression and filter methods, then
    // the interlace flag.
    header.insert(header.end(), {8, 6, 0, 0, static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    append_chunk(png, "IHDR", header);
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    // One megabyte of zeros is fed to deflate again and again, so the inflated size is never held
    // in memory.
    std::vector<std::uint8_t> zeros(std::size_t{1} << 20, 0);
    std::vector<std::uint8_t> compressed;
    std::vector<std::uint8_t> out(std::size_t{1} << 16);
    // A row takes one filter byte and four bytes a pixel, so a 1 x 1 picture needs 5 bytes before
    // the extra ones, interlaced or not, as one pass holds its single pixel. Zero bytes mean no
    // filter and transparent pixels. avail_out starts at zero, which lets the body run once even
    // with nothing left; after the inner loop it is above zero, and left alone decides.
    for (std::size_t left = std::size_t{height} * (1 + 4 * std::size_t{width}) + extra;
         left > 0 || stream.avail_out == 0;) {
        const std::size_t now = std::min(left, zeros.size());
        // Must come before deflate is called: the last piece has to bring left to zero so that it
        // is passed with Z_FINISH, which completes the stream.
        left -= now;
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(now);
        // A full output buffer means deflate may hold more, so it is called again until it leaves
        // room. Stopping earlier would lose the end of the stream.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
            compressed.insert(compressed.end(), out.data(), out.data() + (out.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    // The position of the chunk's length field, not of its data: 8 bytes of signature and 25 of
    // IHDR make it 33.
    idat = png.size();
    append_chunk(png, "IDAT", compressed);
    append_chunk(png, "IEND", {});
    return png;
}

// Reading ends with the last row needed: what follows in the compressed
// data is never inflated, and a picture that cannot fit is refused from
// its header. How long either takes is measured in the benchmarks.
TEST(PngDecoding, ReadsNoFurtherThanTheRowsItNeeds) {
    constexpr std::size_t one_read = 1024;  // the decoder takes compressed data in steps of this
    constexpr std::size_t chunk_start = 8;  // a chunk's length and type
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "not interlaced");
        std::size_t idat = 0;
        // Deflate shrinks zeros about a thousandfold at best, so 48 MB still leave tens of
        // kilobytes of compressed data. The check that follows makes sure of it; with a smaller
        // file, reading everything could pass for stopping early.
        const std::vector<std::uint8_t> bomb = zero_bomb_png(1, 1, std::size_t{48} << 20, interlaced, idat);
        ASSERT_GT(bomb.size(), idat + 16 * one_read) << "large enough to see the difference";
        std::size_t read = 0;
        const RgbaImage picture =
            decode_png_to_fit(bomb.data(), bomb.size(), {}, default_png_memory_budget, &read);
        EXPECT_EQ(picture.width, 1);
        EXPECT_EQ(picture.height, 1);
        // With idat at 33 the limit is 33 + 8 + 1024 = 1065 bytes: the chunk's start and a single
        // step of compressed data, which is plenty for the 5 bytes the pixel needs.
        EXPECT_LE(read, idat + chunk_start + one_read);
    }

    std::size_t idat = 0;
    const std::vector<std::uint8_t> large = zero_bomb_png(4096, 4096, 0, false, idat);
    const auto refusal_within = [&](std::size_t budget) {
        try {
            decode_png_to_fit(large.data(), large.size(), {}, budget);
        } catch (const ConversionError& error) {
            return std::string(error.what());
        }
        return std::string("(accepted)");
    };
    // The budget is too small for any picture, so a decoder that set libpng up first would report
    // a lack of memory. The message about the size shows which check comes first.
    EXPECT_EQ(refusal_within(1024),
              "the picture is 4096 x 4096 pixels, larger than the 50 x 43 field; --crop keeps its top-left part")
        << "refused before libpng takes any memory";
    ImageOptions crop;
    crop.crop = true;
    std::size_t read = 0;
    const RgbaImage top = decode_png_to_fit(large.data(), large.size(), crop, default_png_memory_budget, &read);
    EXPECT_EQ(top.width, 4096);
    // The decoder drops rows but leaves the width at 4096; cutting the columns to 50 is left to
    // cells_from_image below.
    EXPECT_EQ(top.height, 43) << "only the rows the field takes";
    // The 43 rows are 43 * 16385 = 704555 bytes inflated, roughly 700 bytes when compressed, so
    // two steps are allowed here.
    EXPECT_LE(read, idat + chunk_start + 2 * one_read);
    EXPECT_EQ(cells_from_image(top, crop).cells, std::vector<std::uint8_t>(50 * 43, 0)) << "all transparent";
}

TEST(PngDecoding, RefusesWhatIsNotACompletePng) {
    const std::vector<std::uint8_t> good = encode_png(all_colours(), 4);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    std::vector<std::uint8_t> bad_crc = good;
    // The IHDR data ends at byte 28 and its CRC takes bytes 29 to 32. Flipping byte 30 therefore
    // leaves the size and type readable and damages the checksum alone.
    bad_crc[30] ^= 0xFF;  // inside IHDR
    // Eight bytes are exactly the signature, twenty end after the width, and the last twelve are
    // the whole IEND chunk. Without IEND all pixels are present, but the file still counts as cut
    // short.
    const Case cases[] = {
        {"empty", {}, "not a PNG file"},
        {"text", {'W', ',', 'H', '\r', '\n', ' ', ' ', ' ', ' '}, "not a PNG file"},
        {"signature only", {good.begin(), good.begin() + 8}, "ends early"},
        {"cut in the header", {good.begin(), good.begin() + 20}, "ends early"},
        {"cut in the pixels", {good.begin(), good.end() - 30}, "ends early"},
        {"no end chunk", {good.begin(), good.end() - 12}, "ends early"},
        {"damaged header", bad_crc, "broken PNG"},
    };
    for (const Case& c : cases) {
        try {
            decode(c.bytes);
            // Reached only when decode did not throw, so a wrongly accepted file fails the test
            // instead of passing in silence.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const ConversionError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

TEST(PngDecoding, RefusesPixelsBeyondThePalette) {
    // Index 2 is the first value beyond a palette of two. The fives in the last row are wrong as
    // well, but (2, 1) comes before them in reading order and is the pixel the message must name.
    const std::vector<std::uint8_t> beyond = palette_png(2, {{0, 1, 0}, {1, 0, 2}, {5, 5, 5}});
    ASSERT_FALSE(beyond.empty());
    try {
        decode(beyond);
        ADD_FAILURE() << "accepted";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "pixel (2, 1) uses palette entry 2, but the palette has 2 colours");
    }
    // The other side of the limit: with three entries index 2 is valid, and the greys read as 15,
    // 7 and 8.
    const RgbaImage within = decode(palette_png(3, {{0, 1, 2}}));
    ASSERT_EQ(within.width, 3);
    EXPECT_EQ(cells_from_image(within, {}).cells, (std::vector<std::uint8_t>{15, 7, 8}));
}

// A header that claims a picture too large to hold, with no pixels behind it.
std::vector<std::uint8_t> header_only_png(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                       0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
    // The CRC covers type and data, so from is the position of the type: 12 for IHDR, after
    // signature and length, and the last four bytes for the empty IDAT.
    const auto append_crc = [&bytes](std::size_t from) {
        const uLong crc = crc32(0, bytes.data() + from, static_cast<uInt>(bytes.size() - from));
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
        }
    };
    append_crc(12);
    bytes.insert(bytes.end(), {0, 0, 0, 0, 'I', 'D', 'A', 'T'});  // the reader stops here
    append_crc(bytes.size() - 4);
    return bytes;
}

TEST(PngDecoding, RefusesHugePicturesBeforeTakingTheirMemory) {
    try {
        // At four bytes a pixel this would take 40 GB. Both checksums are right, so the size is
        // what remains to refuse, and the message has to state it.
        decode(header_only_png(100000, 100000));
        ADD_FAILURE() << "accepted";
    } catch (const ConversionError& error) {
        EXPECT_NE(std::string(error.what()).find("100000 x 100000"), std::string::npos) << error.what();
    }
}

// Gives an empty vector when the file cannot be opened, so callers need to check the size.
// FUZZ_CORPUS_DIR must be a string literal, because it is joined to the next one at compile time.
std::vector<std::uint8_t> read_fixture(const std::string& name) {
    std::FILE* file = std::fopen((std::string(FUZZ_CORPUS_DIR "/png_input/") + name).c_str(), "rb");
    std::vector<std::uint8_t> bytes;
    if (!file) return bytes;
    // c is an int so that a byte of 0xFF stays distinct from EOF; as a char it could end the
    // reading early.
    for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(file);
    return bytes;
}

// libpng's own allocations are held to a budget: a chunk that claims 1.3 GB
// is refused for its missing data without ever being given that memory,
// and a budget too small for any picture shows that the budget is in force.
TEST(PngDecoding, KeepsLibpngWithinItsMemoryBudget) {
    const std::vector<std::uint8_t> huge_chunk = read_fixture("oversized_chunk.png");
    // Also catches a fixture that was not found, which would otherwise be refused for another
    // reason.
    ASSERT_EQ(huge_chunk.size(), 132u);
    constexpr std::size_t few_megabytes = std::size_t{4} << 20;
    const auto refusal_within = [](const std::vector<std::uint8_t>& bytes, std::size_t budget) {
        try {
            decode_png(bytes.data(), bytes.size(), budget);
        } catch (const ConversionError& error) {
            return std::string(error.what());
        }
        return std::string("(accepted)");
    };
    EXPECT_NE(refusal_within(huge_chunk, few_megabytes).find("ends early"), std::string::npos)
        << refusal_within(huge_chunk, few_megabytes);
    const std::vector<std::uint8_t> good = encode_png(all_colours(), 4);
    // The same four megabytes are enough for an ordinary picture, so the refusal above is not
    // caused by a budget that refuses everything.
    EXPECT_EQ(refusal_within(good, few_megabytes), "(accepted)");
    EXPECT_NE(refusal_within(good, 1024).find("out of memory"), std::string::npos) << refusal_within(good, 1024);
}

TEST(CellsFromImage, NamesTheFirstPixelThatIsNoCell) {
    // The background is EGA blue and valid, and two pixels are not. (3, 2) lies above (4, 3), so
    // the message must name it and leave the later one out.
    RgbaImage picture = filled(5, 4, 0x0000AA);
    set(picture, 3, 2, 0x123456);
    set(picture, 4, 3, 0xABCDEF);
    EXPECT_EQ(refusal(rgba_png(picture)),
              "pixel (3, 2) has colour #123456, which is none of the 16 EGA colours; "
              "--nearest maps it");

    // White is an EGA colour, so alpha 128 is the one reason to refuse this pixel.
    RgbaImage faded = filled(2, 2, 0xFFFFFF);
    set(faded, 1, 0, 0xFFFFFF, 128);
    EXPECT_EQ(refusal(rgba_png(faded)), "pixel (1, 0) is partly transparent (alpha 128); --nearest maps it");
}

TEST(CellsFromImage, NearestMapsForeignColoursAndFadedPixels) {
    RgbaImage picture = filled(6, 1, 0xA00505);  // near red
    set(picture, 1, 0, 0x101010);                // near black: empty
    set(picture, 2, 0, 0xFFFF40, 200);           // mostly opaque yellow
    set(picture, 3, 0, 0x00AA00, 100);           // mostly transparent: empty
    // Exactly between two colours the lower number wins.
    set(picture, 4, 0, 0x0055AA);  // blue (1) or cyan (3)
    set(picture, 5, 0, 0x550000);  // black (0, empty) or red (4)
    ImageOptions options;
    options.nearest = true;
    const CellPicture cells = cells_from_image(decode(rgba_png(picture)), options);
    EXPECT_EQ(cells.cells, (std::vector<std::uint8_t>{4, 0, 14, 0, 1, 0}));
}

TEST(CellsFromImage, FieldSizeAndCrop) {
    struct Case {
        int width, height;
        bool crop;
        int cells_wide, cells_high;  // 0: refused
    };
    // One pixel too many in either direction is enough for a refusal. Cropping limits each side
    // separately, so 80 x 20 becomes 50 x 20, and it does not enlarge a smaller picture.
    const Case cases[] = {
        {50, 43, false, 50, 43}, {51, 43, false, 0, 0},  {50, 44, false, 0, 0},
        {51, 44, true, 50, 43},  {80, 20, true, 50, 20}, {7, 9, true, 7, 9},
    };
    for (const Case& c : cases) {
        // White everywhere but for a light red first pixel: finding 12 at (0, 0) afterwards shows
        // that the crop keeps the top-left corner.
        RgbaImage picture = filled(c.width, c.height, 0xFFFFFF);
        set(picture, 0, 0, 0xFF5555);
        ImageOptions options;
        options.crop = c.crop;
        const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height) +
                                 (c.crop ? " cropped" : "");
        if (c.cells_wide == 0) {
            EXPECT_NE(refusal(rgba_png(picture), options).find("larger than the 50 x 43 field; --crop"),
                      std::string::npos)
                << name;
            continue;
        }
        const CellPicture cells = cells_from_image(decode(rgba_png(picture)), options);
        EXPECT_EQ(cells.width, c.cells_wide) << name;
        EXPECT_EQ(cells.height, c.cells_high) << name;
        EXPECT_EQ(cells.at(0, 0), 12) << name;
        EXPECT_EQ(cells.at(cells.width - 1, cells.height - 1), 15) << name;
    }
}

TEST(CellsFromImage, ScaledPicturesMustBeWholeUniformCells) {
    ImageOptions options;
    options.scale = 4;
    // The width of 8 makes two cells, but the height of 6 leaves two pixels over.
    EXPECT_NE(refusal(rgba_png(filled(8, 6, 0xFFFFFF)), options).find("do not divide into cells of 4 x 4"),
              std::string::npos);
    RgbaImage mixed = filled(8, 8, 0xFFFFFF);
    set(mixed, 6, 5, 0x0000AA);
    // Pixel (6, 5) belongs to cell (1, 1), whose top-left pixel is (4, 4). Its colour is a valid
    // EGA one, so it is refused for differing within the cell.
    EXPECT_EQ(refusal(rgba_png(mixed), options), "pixel (6, 5) differs from the top-left pixel of its 4 x 4 cell");
    options.crop = true;
    // 203 pixels do not divide by 4, but the 50 cells of the field end at pixel 200, and with crop
    // the three pixels beyond are dropped instead of refused.
    const CellPicture cropped = cells_from_image(decode(rgba_png(filled(50 * 4 + 3, 8, 0xFFFFFF))), options);
    EXPECT_EQ(cropped.width, 50);
    EXPECT_EQ(cropped.height, 2);
}

}  // namespace
}  // namespace sptconv
