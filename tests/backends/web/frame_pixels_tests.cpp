// The frame as the canvas's RGBA bytes: the EGA colours, and the text
// cursor only when it is shown, lit and in text mode.

#include "backends/web/frame_pixels.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/cursor_blink.h"
#include "console/page.h"
#include "machine/geometry.h"

namespace {

using console::ega_palette;
using console::glyph_height;
using console::glyph_width;
using console::screen_width;

// Packs the pixel as red, green and blue from the high byte down, to compare with ega_palette.
// Each pixel takes four bytes, so x 2 in row 0 starts at byte 8. The alpha byte is checked on
// every read.
std::uint32_t rgb_at(const std::vector<std::uint8_t>& rgba, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * screen_width + x) * 4;
    EXPECT_EQ(rgba[i + 3], 255) << "pixel " << x << "," << y << " is opaque";
    return (std::uint32_t{rgba[i]} << 16) | (std::uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
}

// The frame points to the page beside it, so a copy of this struct would still show the page of
// the first one.
struct FrameOf {
    console::Page page;
    console::Frame frame;
    FrameOf() { frame.picture = &page; }
};

std::vector<std::uint8_t> pixels(const console::Frame& frame, bool lit) {
    std::vector<std::uint8_t> rgba(console::web::frame_bytes);
    console::web::frame_to_rgba(frame, lit, rgba.data());
    return rgba;
}

TEST(FramePixels, ColourNumbersBecomeTheirEgaColours) {
    FrameOf f;
    f.frame.text_mode = false;
    for (int colour = 0; colour < console::colour_count; ++colour)
        f.page.at(colour, 7) = static_cast<std::uint8_t>(colour);
    // A pixel far from the others catches a wrong row length, which the short run in row 7 could
    // miss.
    f.page.at(639, 349) = 14;
    const auto rgba = pixels(f.frame, true);
    for (int colour = 0; colour < console::colour_count; ++colour) {
        EXPECT_EQ(rgb_at(rgba, colour, 7), ega_palette[static_cast<std::size_t>(colour)]) << colour;
    }
    EXPECT_EQ(rgb_at(rgba, 639, 349), ega_palette[14]);
}

TEST(FramePixels, TheTextCursorShowsOnlyWhenLitInTextMode) {
    FrameOf f;
    f.frame.cursor.shown = true;
    // Row and column count from 1, so this cell starts at 24 glyph heights down and 79 glyph
    // widths across.
    f.frame.cursor.row = 25;  // the last cell of the screen: nothing drawn beyond it
    f.frame.cursor.column = 80;
    // Scan lines count from 0 and both ends are included: 12 and 13 are lit, and 11 keeps the
    // background.
    f.frame.cursor.first_line = 12;
    f.frame.cursor.last_line = 13;
    const int left = 79 * glyph_width;
    const int top = 24 * glyph_height;
    const std::uint32_t cursor = ega_palette[console::text_mode_colour];

    const auto lit = pixels(f.frame, true);
    for (int x = left; x < left + glyph_width; ++x) {
        EXPECT_EQ(rgb_at(lit, x, top + 11), ega_palette[0]) << x;
        EXPECT_EQ(rgb_at(lit, x, top + 12), cursor) << x;
        EXPECT_EQ(rgb_at(lit, x, top + 13), cursor) << x;
    }
    EXPECT_EQ(rgb_at(lit, left - 1, top + 12), ega_palette[0]);

    // Each check takes away one condition: first the lit phase, then text mode. The cursor itself
    // stays shown throughout.
    EXPECT_EQ(rgb_at(pixels(f.frame, false), left, top + 12), ega_palette[0]);
    f.frame.text_mode = false;
    EXPECT_EQ(rgb_at(pixels(f.frame, true), left, top + 12), ega_palette[0]);
    EXPECT_FALSE(console::cursor_blinks(f.frame));
}

}  // namespace
