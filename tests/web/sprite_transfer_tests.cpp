// The page's sprites in and out agree with sptconv: the pixels of the PNG it
// writes, the SPT bytes it makes of a picture (with nearest colours too),
// and its reasons for refusing.

#include "web/sprite_transfer.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temporary_directory.h"
#include "tests/tools/png_samples.h"
#include "tools/sptconv/cells_from_image.h"
#include "tools/sptconv/png_decode.h"
#include "tools/sptconv/sptconv.h"

namespace {

using sptconv::RgbaImage;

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

RgbaImage decoded(const std::string& bytes) {
    return sptconv::decode_png(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Two columns: white over light red, an empty cell over yellow.
const std::string arrow = "1,1\r\n/\r\n,\r\n \r\n.\r\n";

TEST(SpriteTransfer, ASpriteTakenOutHasThePixelsOfSptconvsPng) {
    TemporaryDirectory dir;
    dir.write("ARROW.SPT", arrow);
    ASSERT_EQ(sptconv_says({"ARROW.SPT", "arrow.png"}), "");
    const RgbaImage expected = decoded(dir.read("arrow.png"));
    const RgbaImage got = web::sprite_pixels("ARROW.SPT", arrow);
    EXPECT_EQ(got.width, expected.width);
    EXPECT_EQ(got.height, expected.height);
    EXPECT_EQ(got.rgba, expected.rgba);
}

TEST(SpriteTransfer, APictureBroughtInBecomesSptconvsSptFile) {
    TemporaryDirectory dir;
    RgbaImage picture = sptconv::test::filled(4, 3, 0x000000, 0);
    sptconv::test::set(picture, 1, 0, 0xFFFFFF);
    sptconv::test::set(picture, 1, 2, 0xFF5555);
    sptconv::test::set(picture, 3, 1, 0x000000);  // black is empty too
    sptconv::test::set(picture, 2, 2, 0x0000AA);
    const auto png = sptconv::test::rgba_png(picture);
    dir.write("ship.png", std::string(png.begin(), png.end()));
    ASSERT_EQ(sptconv_says({"ship.png", "EXPECTED.SPT"}), "");

    EXPECT_EQ(web::picture_to_spt("ship.png", picture), dir.read("EXPECTED.SPT"));
}

// The page's words: sptconv's reason under the file's name, without the
// converter's name or its options; and whether the page's choice of the
// nearest colours takes the picture.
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

void expect_page_words(const PageRefusal& refusal, const std::string& sptconv_message, const std::string& name) {
    ASSERT_FALSE(refusal.message.empty()) << name << ": not refused";
    EXPECT_EQ(refusal.message.find("sptconv"), std::string::npos) << refusal.message;
    EXPECT_EQ(refusal.message.find("--"), std::string::npos) << refusal.message;
    ASSERT_EQ(refusal.message.back(), '.') << refusal.message;
    const std::string reason = refusal.message.substr(0, refusal.message.size() - 1);
    EXPECT_EQ(sptconv_message.substr(0, ("sptconv: " + reason).size()), "sptconv: " + reason) << name;
}

TEST(SpriteTransfer, RefusalsGiveSptconvsReasonInThePagesWords) {
    TemporaryDirectory dir;
    RgbaImage foreign = sptconv::test::filled(2, 2, 0xFFFFFF);
    sptconv::test::set(foreign, 1, 1, 0x123456);
    RgbaImage empty = sptconv::test::filled(3, 3, 0x000000);
    RgbaImage too_wide = sptconv::test::filled(51, 1, 0xFFFFFF);
    RgbaImage half_clear = sptconv::test::filled(1, 1, 0xFFFFFF, 128);
    struct Picture {
        const char* name;
        const RgbaImage* picture;
        bool nearest_helps;
    };
    const Picture pictures[] = {{"odd.png", &foreign, true},
                                {"empty.png", &empty, false},
                                {"wide.png", &too_wide, false},
                                {"half.png", &half_clear, true}};
    for (const Picture& p : pictures) {
        const auto png = sptconv::test::rgba_png(*p.picture);
        dir.write(p.name, std::string(png.begin(), png.end()));
        const PageRefusal refusal = refusal_of([&] { web::picture_to_spt(p.name, *p.picture); });
        expect_page_words(refusal, sptconv_says({p.name, "OUT.SPT"}), p.name);
        EXPECT_EQ(refusal.nearest_helps, p.nearest_helps) << p.name;
        if (!p.nearest_helps) continue;
        // Accepted with the nearest colours: the bytes of sptconv --nearest.
        ASSERT_EQ(sptconv_says({"--nearest", p.name, "NEAREST.SPT"}), "") << p.name;
        EXPECT_EQ(web::picture_to_spt(p.name, *p.picture, true), dir.read("NEAREST.SPT")) << p.name;
    }

    const std::pair<const char*, std::string> sprites[] = {
        {"SHORT.SPT", "2,2\r\n/\r\n"}, {"WIDE.SPT", "50,0\r\n/\r\n"}, {"BAD.SPT", "0,0\r\n\x01\r\n"}};
    for (const auto& [name, bytes] : sprites) {
        dir.write(name, bytes);
        const PageRefusal refusal = refusal_of([n = name, b = bytes] { web::sprite_pixels(n, b); });
        expect_page_words(refusal, sptconv_says({name, "out.png"}), name);
    }
}

// A picture too large is refused by its size alone, with sptconv's size
// message, before there are pixels to copy.
TEST(SpriteTransfer, APictureTooLargeIsRefusedByItsSize) {
    TemporaryDirectory dir;
    RgbaImage tall = sptconv::test::filled(1, sptconv::max_png_dimension + 1, 0xFFFFFF);
    const auto png = sptconv::test::rgba_png(tall);
    dir.write("tall.png", std::string(png.begin(), png.end()));
    const PageRefusal refusal =
        refusal_of([] { web::check_picture_size("tall.png", 1, sptconv::max_png_dimension + 1); });
    expect_page_words(refusal, sptconv_says({"tall.png", "OUT.SPT"}), "tall.png");
    EXPECT_EQ(refusal_of([] { web::check_picture_size("big.png", 20000, 20000); }).message,
              "big.png: the picture is 20000 x 20000 pixels; at most 4096 x 4096 can be read.");
    EXPECT_EQ(refusal_of([] {
                  web::check_picture_size("edge.png", sptconv::max_png_dimension, sptconv::max_png_dimension);
              }).message,
              "");
}

}  // namespace
