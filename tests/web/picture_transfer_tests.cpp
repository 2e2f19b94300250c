// Pictures in and out of the page agree with sptconv byte for byte: the SPT
// file it makes of a PNG (at one pixel a cell, or at the scale of a picture
// too large for the field), the PNG it writes at any scale, and its reasons
// for refusing, in the page's words.

#include "web/picture_transfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/spt_bytes.h"
#include "tests/support/temporary_directory.h"
#include "tests/tools/png_samples.h"
#include "tools/sptconv/cells_from_image.h"
#include "tools/sptconv/sptconv.h"

namespace {

using sptconv::RgbaImage;
using Bytes = std::vector<std::uint8_t>;

// sptconv's stderr line without its end, "" when it succeeded.
std::string sptconv_says(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = sptconv::run_sptconv(arguments, out, err);
    std::string message = err.str();
    if (!message.empty() && message.back() == '\n') message.pop_back();
    EXPECT_EQ(status == 0, message.empty()) << message;
    return message;
}

std::string text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

Bytes bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

struct PageRefusal {
    std::string message;
    bool nearest_helps = false;
};

PageRefusal refusal_of(const std::function<void()>& step) {
    try {
        step();
    } catch (const web::Refusal& error) {
        return {error.what(), error.nearest_helps};
    }
    return {};
}

// sptconv's reason under the file's name, without the converter's name or
// its options, as one sentence.
void expect_sptconvs_reason(const PageRefusal& refusal, const std::string& sptconv_message,
                            const std::string& name) {
    ASSERT_FALSE(refusal.message.empty()) << name << ": not refused";
    EXPECT_EQ(refusal.message.find("sptconv"), std::string::npos) << refusal.message;
    EXPECT_EQ(refusal.message.find("--"), std::string::npos) << refusal.message;
    ASSERT_EQ(refusal.message.back(), '.') << refusal.message;
    const std::string reason = "sptconv: " + refusal.message.substr(0, refusal.message.size() - 1);
    EXPECT_EQ(sptconv_message.substr(0, reason.size()), reason) << name;
    const std::string rest = sptconv_message.substr(reason.size());
    EXPECT_TRUE(rest.empty() || rest.rfind("; --", 0) == 0) << name << ": sptconv says more: " << rest;
}

// Ten columns by six rows, with colour changes between odd columns and
// rows, so that at 8 pixels a cell its blocks are 8 pixels and no larger.
const std::string ten_by_six = spt_test::spt_bytes({
    "F.......4.",
    ".7......E.",
    "..1.....C.",
    "...A....9.",
    "....B...2.",
    ".....3..5F",
});

Bytes sptconv_png(const std::string& spt, int scale) {
    TemporaryDirectory dir;
    dir.write("IN.SPT", spt);
    EXPECT_EQ(sptconv_says({"IN.SPT", "out.png", "--scale", std::to_string(scale)}), "");
    return bytes_of(dir.read("out.png"));
}

// The header claims width x height; the data after it is not a picture.
Bytes header_claiming(std::uint32_t width, std::uint32_t height) {
    Bytes png = sptconv::test::rgba_png(sptconv::test::filled(1, 1, 0xFFFFFF));
    const std::uint8_t size[8] = {
        std::uint8_t(width >> 24),  std::uint8_t(width >> 16),  std::uint8_t(width >> 8),  std::uint8_t(width),
        std::uint8_t(height >> 24), std::uint8_t(height >> 16), std::uint8_t(height >> 8), std::uint8_t(height)};
    std::memcpy(png.data() + 16, size, sizeof size);
    png.resize(40);
    return png;
}

TEST(PictureTransfer, APictureBroughtInIsWhatSptconvMakesOfIt) {
    RgbaImage small = sptconv::test::filled(4, 3, 0x000000, 0);
    sptconv::test::set(small, 1, 0, 0xFFFFFF);
    sptconv::test::set(small, 3, 2, 0xFF5555);
    // Blocks of 2 that fit the field at one pixel a cell: read as they are.
    RgbaImage fitting_blocks = sptconv::test::filled(20, 20, 0xAA0000);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) sptconv::test::set(fitting_blocks, x, y, 0x55FF55);
    }
    struct Case {
        const char* name;
        Bytes png;
        int scale;  // what the page reads it at, and sptconv is told
    };
    const Case cases[] = {
        {"small.png", sptconv::test::rgba_png(small), 1},
        {"fitting.png", sptconv::test::rgba_png(fitting_blocks), 1},
        {"deep.png", sptconv::test::sixteen_bit_png({0xAAAA, 0, 0, 0xFFFF, 0xFFFF, 0x5555}, false), 1},
        {"scaled8.png", sptconv_png(ten_by_six, 8), 8},
        {"scaled64.png", sptconv_png("0,1\r\n/\r\n!\r\n", 64), 64},
    };
    TemporaryDirectory dir;
    for (const Case& c : cases) {
        dir.write(c.name, text(c.png));
        ASSERT_EQ(sptconv_says({c.name, "EXPECTED.SPT", "--scale", std::to_string(c.scale)}), "") << c.name;
        const web::PictureBroughtIn got = web::spt_from_png(c.name, c.png.data(), c.png.size());
        EXPECT_EQ(got.spt, dir.read("EXPECTED.SPT")) << c.name;
        EXPECT_EQ(got.scale, c.scale) << c.name;
    }
    EXPECT_EQ(web::spt_from_png("scaled8.png", cases[3].png.data(), cases[3].png.size()).spt, ten_by_six);
}

TEST(PictureTransfer, APictureSptconvRefusesIsRefusedWithItsReason) {
    // A picture at 8 pixels a cell whose first cell is near, not at, an EGA colour.
    RgbaImage near_in_blocks = sptconv::test::filled(400, 8, 0xFFFFFF);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) sptconv::test::set(near_in_blocks, x, y, 0xAA0001);
    }
    struct Case {
        const char* name;
        Bytes png;
        bool nearest_helps;
    };
    const Case cases[] = {
        {"near16.png", sptconv::test::sixteen_bit_png({0xAA7F, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF}, false), true},
        {"palette.png", sptconv::test::palette_png(2, {{0, 1}, {1, 2}}), false},
        {"wide.png", sptconv::test::rgba_png(sptconv::test::filled(51, 2, 0xAAAAAA)), false},
        {"huge.png", header_claiming(5000, 1), false},
        {"near_blocks.png", sptconv::test::rgba_png(near_in_blocks), true},
        {"empty.png", sptconv::test::rgba_png(sptconv::test::filled(3, 3, 0x000000)), false},
        {"text.png", bytes_of("not a picture"), false},
    };
    TemporaryDirectory dir;
    for (const Case& c : cases) {
        dir.write(c.name, text(c.png));
        const PageRefusal refusal = refusal_of([&] { web::spt_from_png(c.name, c.png.data(), c.png.size()); });
        const int scale = std::string(c.name) == "near_blocks.png" ? 8 : 1;
        const std::vector<std::string> scaled = {"--scale", std::to_string(scale)};
        std::vector<std::string> arguments = {c.name, "OUT.SPT"};
        arguments.insert(arguments.end(), scaled.begin(), scaled.end());
        expect_sptconvs_reason(refusal, sptconv_says(arguments), c.name);
        EXPECT_EQ(refusal.nearest_helps, c.nearest_helps) << c.name;
        if (!c.nearest_helps) continue;
        arguments.push_back("--nearest");
        arguments[1] = "NEAREST.SPT";
        ASSERT_EQ(sptconv_says(arguments), "") << c.name;
        EXPECT_EQ(web::spt_from_png(c.name, c.png.data(), c.png.size(), true).spt, dir.read("NEAREST.SPT"))
            << c.name;
    }
    EXPECT_EQ(refusal_of([] {
                  const Bytes huge = header_claiming(5000, 1);
                  web::spt_from_png("huge.png", huge.data(), huge.size());
              }).message,
              "huge.png: the picture is 5000 x 1 pixels; at most 4096 x 4096 can be read.");
}

TEST(PictureTransfer, ASpriteTakenOutIsSptconvsPngAtEveryScale) {
    for (const int scale : {1, 8, sptconv::max_scale}) {
        EXPECT_EQ(web::png_from_spt("SHIP.SPT", ten_by_six, scale), sptconv_png(ten_by_six, scale)) << scale;
    }
    for (const int scale : {0, sptconv::max_scale + 1}) {
        EXPECT_EQ(refusal_of([scale] { web::png_from_spt("SHIP.SPT", ten_by_six, scale); }).message,
                  "Pixels per cell are a whole number from 1 to 64.");
    }
    TemporaryDirectory dir;
    const std::pair<const char*, std::string> sprites[] = {
        {"SHORT.SPT", "2,2\r\n/\r\n"}, {"WIDE.SPT", "50,0\r\n/\r\n"}, {"BAD.SPT", "0,0\r\n\x01\r\n"}};
    for (const auto& [name, spt] : sprites) {
        dir.write(name, spt);
        const PageRefusal refusal = refusal_of([n = name, s = spt] { web::png_from_spt(n, s, 8); });
        expect_sptconvs_reason(refusal, sptconv_says({name, "out.png", "--scale", "8"}), name);
    }
}

}  // namespace
