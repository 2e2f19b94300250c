// The frame as the canvas's RGBA bytes: the EGA colours, and the text
// cursor only when it is shown, lit and in text mode.

#include "backends/web/frame_pixels.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/cursor_blink.h"
#include "console/page.h"
#include "machine/geometry.h"

namespace {

using machine::ega_palette;
using machine::glyph_height;
using machine::glyph_width;
using machine::screen_width;

// Pixels lie row by row, four bytes each, so pixel (1, 0) starts at byte 4. Red, green and blue
// are packed as 0xRRGGBB to compare with ega_palette; alpha is checked here, for every pixel a
// test reads.
std::uint32_t rgb_at(const std::vector<std::uint8_t>& rgba, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * machine::screen_width + x) * 4;
    EXPECT_EQ(rgba[i + 3], 255) << "pixel " << x << "," << y << " is opaque";
    return (std::uint32_t{rgba[i]} << 16) | (std::uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
}

// The frame points at the page beside it. A copy would still point at the page of the object it
// was copied from, so tests build one in place and pass only its frame.
struct FrameOf {
    console::Page page;
    console::Frame frame;
    FrameOf() { frame.picture = &page; }
};

std::vector<std::uint8_t> pixels(const console::Frame& frame, bool lit) {
    std::vector<std::uint8_t> rgba(backends::web::frame_bytes);
    backends::web::frame_to_rgba(frame, lit, rgba.data());
    return rgba;
}

TEST(FramePixels, ColourNumbersBecomeTheirEgaColours) {
    FrameOf f;
    f.frame.text_mode = false;
    for (int colour = 0; colour < machine::colour_count; ++colour)
        f.page.at(colour, 7) = static_cast<std::uint8_t>(colour);
    // A pixel far down and to the right also tests the row stride and the end of the buffer.
    f.page.at(639, 349) = 14;
    const auto rgba = pixels(f.frame, true);
    for (int colour = 0; colour < machine::colour_count; ++colour) {
        EXPECT_EQ(rgb_at(rgba, colour, 7), machine::ega_palette[static_cast<std::size_t>(colour)]) << colour;
    }
    EXPECT_EQ(rgb_at(rgba, 639, 349), machine::ega_palette[14]);
}

TEST(FramePixels, TheTextCursorShowsOnlyWhenLitInTextMode) {
    FrameOf f;
    f.frame.cursor.shown = true;
    // Rows and columns count from 1, so this cell starts at 24 glyph heights down and 79 glyph
    // widths across.
    f.frame.cursor.row = 25;  // the last cell of the screen: nothing drawn beyond it
    f.frame.cursor.column = 80;
    // Cursor lines count from 0 within the cell and include the last: 12 and 13 are coloured, 11
    // is not.
    f.frame.cursor.first_line = 12;
    f.frame.cursor.last_line = 13;
    const int left = 79 * machine::glyph_width;
    const int top = 24 * machine::glyph_height;
    const std::uint32_t cursor = machine::ega_palette[machine::text_mode_colour];

    const auto lit = pixels(f.frame, true);
    for (int x = left; x < left + machine::glyph_width; ++x) {
        EXPECT_EQ(rgb_at(lit, x, top + 11), machine::ega_palette[0]) << x;
        EXPECT_EQ(rgb_at(lit, x, top + 12), cursor) << x;
        EXPECT_EQ(rgb_at(lit, x, top + 13), cursor) << x;
    }
    // The pixel just left of the cell stays background, so the cursor does not spill sideways.
    EXPECT_EQ(rgb_at(lit, left - 1, top + 12), machine::ega_palette[0]);

    EXPECT_EQ(rgb_at(pixels(f.frame, false), left, top + 12), machine::ega_palette[0]);
    // The cursor is still marked as shown and drawn as lit; leaving text mode alone must hide it
    // and stop its blinking.
    f.frame.text_mode = false;
    EXPECT_EQ(rgb_at(pixels(f.frame, true), left, top + 12), machine::ega_palette[0]);
    EXPECT_FALSE(console::cursor_blinks(f.frame));
}

}  // namespace
