/*
 * Keeps text as a grid of character cells and turns it into pixels only on demand. Changes touch
 * the cells and mark the picture stale; picture() then redraws the whole grid and clears the mark.
 * scroll_page_up uses no grid and shifts a graphics page's pixels directly.
 */
#include "console/text_screen.h"

#include <algorithm>
#include <cstring>

#include "console/font.h"
#include "machine/colour.h"

namespace console {

TextScreen::TextScreen() { clear(); }

void TextScreen::clear() {
    for (Row& row : rows_) row.fill(Cell{});
    picture_stale_ = true;
}

void TextScreen::put(int row, int column, std::uint8_t code, int colour) {
    if (row < 1 || row > machine::text_rows || column < 1 || column > machine::text_columns) return;
    rows_[row - 1][column - 1] = Cell{code, machine::colour_bits(colour)};
    picture_stale_ = true;
}

void TextScreen::scroll_up() {
    // Moving leaves the old last row in place, so it is blanked afterwards.
    std::move(rows_.begin() + 1, rows_.end(), rows_.begin());
    rows_.back().fill(Cell{});
    picture_stale_ = true;
}

const Page& TextScreen::picture() {
    if (picture_stale_) {
        for (int row = 0; row < machine::text_rows; ++row) {
            for (int column = 0; column < machine::text_columns; ++column) {
                const Cell& cell = rows_[row][column];
                draw_glyph(picture_, column * machine::glyph_width, row * machine::glyph_height, cell.code,
                           cell.colour);
            }
        }
        picture_stale_ = false;
    }
    return picture_;
}

void scroll_page_up(Page& page) {
    constexpr std::size_t row_bytes = static_cast<std::size_t>(machine::screen_width) * machine::glyph_height;
    const std::size_t kept = page.pixels.size() - row_bytes;
    // Source and target overlap, which memmove allows and memcpy does not. Of 350 pixel rows, 336
    // are kept.
    std::memmove(page.pixels.data(), page.pixels.data() + row_bytes, kept);
    std::fill(page.pixels.begin() + kept, page.pixels.end(), 0);
}

}  // namespace console
