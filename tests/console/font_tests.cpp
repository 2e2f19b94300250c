/*
 * Checks the shapes of single glyphs by their dots, taking each glyph as a row of bytes with eight
 * dots to a byte. The tests state properties such as unbroken strokes, shared rows or the number
 * of dots set, not whole stored pictures, so a glyph may be redrawn as long as these hold.
 */
#include <gtest/gtest.h>

#include <bitset>

#include "console/font.h"

namespace console {
namespace {

int inked(const Glyph& g) {
    int count = 0;
    for (std::uint8_t row : g) count += static_cast<int>(std::bitset<8>(row).count());
    return count;
}

TEST(Font, DoubleVerticalLineHasTwoUnbrokenStrokes) {
    const Glyph& g = glyph(0xBA);
    for (int row = 0; row < machine::glyph_height; ++row) {
        EXPECT_EQ(g[row], g[0]) << "row " << row;
    }
    EXPECT_EQ(std::bitset<8>(g[0]).count(), 4u);
    // With 4 dots in the row and some in each half, the strokes lie on both sides of the cell.
    EXPECT_NE(g[0] & 0xF0, 0);
    EXPECT_NE(g[0] & 0x0F, 0);
}

TEST(Font, MediumShadeIsADotPattern) {
    const Glyph& g = glyph(0xB1);
    for (int row = 0; row < machine::glyph_height; ++row) {
        EXPECT_EQ(std::bitset<8>(g[row]).count(), 4u) << "row " << row;
        // Shifting a row by one and comparing it with itself finds neighbouring dots: 0xAA & 0x55
        // is 0, while a row of 0xC0 would give 0x40.
        EXPECT_EQ(g[row] & (g[row] >> 1), 0) << "no two dots side by side in row " << row;
        if (row > 0) {
            EXPECT_EQ(g[row] & g[row - 1], 0) << "no dot above another in row " << row;
        }
    }
}

TEST(Font, BlocksAndLines) {
    for (std::uint8_t row : glyph(0xDB)) EXPECT_EQ(row, 0xFF);
    for (std::uint8_t row : glyph(' ')) EXPECT_EQ(row, 0);
    int full_rows = 0;
    // The comparison counts as 1 or 0, so this adds up the rows that reach across the whole cell.
    for (std::uint8_t row : glyph(0xC4)) full_rows += row == 0xFF;
    EXPECT_EQ(full_rows, 1) << "box drawing line";
}

TEST(Font, GlyphsThePrintedTextsNeedAreDistinctAndInked) {
    const std::uint8_t codes[] = {'A', 'a', 'Z', '0', '9', 0x84, 0x94, 0x81, 0xFA, 0xFE, 0x9B, 0x9D, 0xAF};
    for (std::uint8_t code : codes) {
        EXPECT_GT(inked(glyph(code)), 0) << "code " << int(code);
        for (std::uint8_t other : codes) {
            if (other != code) {
                EXPECT_NE(glyph(code), glyph(other)) << int(code) << " vs " << int(other);
            }
        }
    }
    EXPECT_LT(inked(glyph(0xFA)), inked(glyph(0xFE))) << "middle dot is smaller than the square";
}

TEST(Font, UmlautsAreTheirLettersWithDotsAbove) {
    const std::pair<std::uint8_t, char> umlauts[] = {{0x84, 'a'}, {0x94, 'o'}, {0x81, 'u'}};
    for (const auto& [code, letter] : umlauts) {
        const Glyph& u = glyph(code);
        const Glyph& plain = glyph(static_cast<std::uint8_t>(letter));
        // The dots lie in rows 0 to 5, where the glyphs may differ. From row 6 down they must
        // match.
        for (int row = 6; row < machine::glyph_height; ++row) {
            EXPECT_EQ(u[row], plain[row]) << letter << " row " << row;
        }
    }
}

}  // namespace
}  // namespace console
