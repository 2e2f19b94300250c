#include "console/text_screen.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "console/colour.h"
#include "console/font.h"

namespace console {

TextScreen::TextScreen() { clear(); }

void TextScreen::clear() {
    for (Row& row : rows_) row.fill(Cell{});
    picture_stale_ = true;
}

void TextScreen::put(int row, int column, std::uint8_t code, int colour) {
    if (row < 1 || row > text_rows || column < 1 || column > text_columns) return;
    rows_[row - 1][column - 1] = Cell{code, colour_bits(colour)};
    picture_stale_ = true;
}

void TextScreen::scroll_up() {
    std::move(rows_.begin() + 1, rows_.end(), rows_.begin());
    rows_.back().fill(Cell{});
    picture_stale_ = true;
}

std::string TextScreen::row_text(int row) const {
    std::string text;
    if (row < 1 || row > text_rows) return text;
    for (const Cell& cell : rows_[row - 1]) text += static_cast<char>(cell.code);
    return text;
}

const Page& TextScreen::picture() {
    if (picture_stale_) {
        for (int row = 0; row < text_rows; ++row) {
            for (int column = 0; column < text_columns; ++column) {
                const Cell& cell = rows_[row][column];
                draw_glyph(picture_, column * glyph_width, row * glyph_height, cell.code, cell.colour);
            }
        }
        picture_stale_ = false;
    }
    return picture_;
}

void scroll_page_up(Page& page) {
    constexpr std::size_t row_bytes = static_cast<std::size_t>(screen_width) * glyph_height;
    const std::size_t kept = page.pixels.size() - row_bytes;
    std::memmove(page.pixels.data(), page.pixels.data() + row_bytes, kept);
    std::fill(page.pixels.begin() + kept, page.pixels.end(), 0);
}

namespace {

using Pattern = std::array<std::uint8_t, glyph_height>;

struct PatternHash {
    std::size_t operator()(const Pattern& pattern) const {
        std::size_t hash = 0;
        for (std::uint8_t byte : pattern) hash = hash * 131 + byte;
        return hash;
    }
};

// Pattern -> the lowest code with that glyph, so a blank cell reads as ' '
// rather than as code 0.
const std::unordered_map<Pattern, std::uint8_t, PatternHash>& glyph_codes() {
    static const auto codes = [] {
        std::unordered_map<Pattern, std::uint8_t, PatternHash> map;
        map[glyph(' ')] = ' ';
        for (int code = 0; code <= 255; ++code) {
            map.emplace(glyph(static_cast<std::uint8_t>(code)), static_cast<std::uint8_t>(code));
        }
        return map;
    }();
    return codes;
}

}  // namespace

std::uint8_t recognise_glyph(const Page& page, int x, int y) {
    Pattern pattern{};
    for (int row = 0; row < glyph_height; ++row) {
        for (int column = 0; column < glyph_width; ++column) {
            if (read_pixel(page, x + column, y + row) != 0) {
                pattern[row] |= static_cast<std::uint8_t>(0x80 >> column);
            }
        }
    }
    const auto& codes = glyph_codes();
    const auto found = codes.find(pattern);
    return found == codes.end() ? '?' : found->second;
}

}  // namespace console
