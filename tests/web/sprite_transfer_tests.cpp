// The page's sprites in and out agree with sptconv: the pixels of the PNG it
// writes, the SPT bytes it makes of a picture, and its refusal messages.

#include "web/sprite_transfer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temporary_directory.h"
#include "tests/tools/png_samples.h"
#include "tools/sptconv/conversion_error.h"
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

std::string refusal_of(const std::function<void()>& step) {
    try {
        step();
    } catch (const sptconv::ConversionError& error) {
        return error.what();
    }
    return "";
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

TEST(SpriteTransfer, RefusalsCarrySptconvsMessage) {
    TemporaryDirectory dir;
    RgbaImage foreign = sptconv::test::filled(2, 2, 0xFFFFFF);
    sptconv::test::set(foreign, 1, 1, 0x123456);
    RgbaImage empty = sptconv::test::filled(3, 3, 0x000000);
    RgbaImage too_wide = sptconv::test::filled(51, 1, 0xFFFFFF);
    RgbaImage half_clear = sptconv::test::filled(1, 1, 0xFFFFFF, 128);
    const std::pair<const char*, const RgbaImage*> pictures[] = {
        {"odd.png", &foreign}, {"empty.png", &empty}, {"wide.png", &too_wide}, {"half.png", &half_clear}};
    for (const auto& [name, picture] : pictures) {
        const auto png = sptconv::test::rgba_png(*picture);
        dir.write(name, std::string(png.begin(), png.end()));
        const std::string expected = sptconv_says({name, "OUT.SPT"});
        ASSERT_NE(expected, "") << name;
        EXPECT_EQ(refusal_of([&, n = name, p = picture] { web::picture_to_spt(n, *p); }), expected) << name;
    }

    const std::pair<const char*, std::string> sprites[] = {
        {"SHORT.SPT", "2,2\r\n/\r\n"}, {"WIDE.SPT", "50,0\r\n/\r\n"}, {"BAD.SPT", "0,0\r\n\x01\r\n"}};
    for (const auto& [name, bytes] : sprites) {
        dir.write(name, bytes);
        const std::string expected = sptconv_says({name, "out.png"});
        ASSERT_NE(expected, "") << name;
        EXPECT_EQ(refusal_of([n = name, b = bytes] { web::sprite_pixels(n, b); }), expected) << name;
    }
}

}  // namespace
