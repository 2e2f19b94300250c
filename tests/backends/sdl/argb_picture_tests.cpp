/*
 * Checks the conversion of a page to opaque ARGB, with rows in the target longer than the
 * picture's.
 */
#include "backends/sdl/argb_picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace backends::sdl {
namespace {

TEST(ArgbPicture, EveryColourNumberBecomesItsOpaqueEgaColour) {
    auto page = std::make_unique<console::Page>();
    for (int x = 0; x < machine::screen_width; ++x) page->at(x, 0) = static_cast<std::uint8_t>(x % 32);
    page->at(5, 349) = 12;
    // Counted in pixels, not bytes: 643 for a row of 640.
    constexpr int pitch = machine::screen_width + 3;  // as a locked texture may have
    constexpr std::uint32_t untouched = 0x12345678;
    // The top byte is 0x12, which no opaque colour has, so a pixel left alone cannot pass for a
    // converted one.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch) * machine::screen_height, untouched);

    convert_to_argb(*page, out.data(), pitch);

    for (int x = 0; x < 32; ++x) {
        // Stray values above 15 count by their lowest four bits.
        EXPECT_EQ(out[x], 0xFF000000 | machine::ega_palette[x % machine::colour_count]) << "colour number " << x;
    }
    EXPECT_EQ(out[349 * pitch + 5], 0xFFFF5555u);
    // A pixel never set has colour 0, which must come out as opaque black, not transparent.
    EXPECT_EQ(out[349 * pitch + 6], 0xFF000000u);
    EXPECT_EQ(out[machine::screen_width], untouched) << "padding at the end of a row";
}

}  // namespace
}  // namespace backends::sdl
