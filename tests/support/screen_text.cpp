/*
 * Recognises text in a picture by reducing each cell to a bit pattern and looking that up in a
 * table made from the font. Rows are put together from single cells, and the search for a text
 * goes row by row.
 */
#include "tests/support/screen_text.h"

#include <array>
#include <unordered_map>

#include "console/font.h"
#include "machine/geometry.h"

namespace test_support {

namespace {

using Pattern = std::array<std::uint8_t, machine::glyph_height>;

// Equal patterns give equal hashes; the multiplication makes the order of the rows count.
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
    // Built once, on the first call. The blank goes in first and emplace never replaces an entry,
    // so of codes sharing a glyph the first one stays.
    static const auto codes = [] {
        std::unordered_map<Pattern, std::uint8_t, PatternHash> map;
        map[console::glyph(' ')] = ' ';
        // An int, because a std::uint8_t could never pass 255 and the loop would not end.
        for (int code = 0; code <= 255; ++code) {
            map.emplace(console::glyph(static_cast<std::uint8_t>(code)), static_cast<std::uint8_t>(code));
        }
        return map;
    }();
    return codes;
}

}  // namespace

std::uint8_t recognise_glyph(const console::Page& page, int x, int y) {
    Pattern pattern{};
    for (int row = 0; row < machine::glyph_height; ++row) {
        for (int column = 0; column < machine::glyph_width; ++column) {
            if (console::read_pixel(page, x + column, y + row) != 0) {
                // The leftmost pixel is the top bit: column 0 sets 0x80, column 7 sets 0x01.
                pattern[static_cast<std::size_t>(row)] |= static_cast<std::uint8_t>(0x80 >> column);
            }
        }
    }
    const auto& codes = glyph_codes();
    const auto found = codes.find(pattern);
    return found == codes.end() ? '?' : found->second;
}

std::string screen_row(console::Console& con, int row) {
    const console::Page& picture =
        con.display_mode() == console::DisplayMode::graphics ? con.page(con.active_page()) : con.text_picture();
    return picture_row(picture, row);
}

std::string picture_row(const console::Page& picture, int row) {
    std::string text;
    if (row < 1 || row > machine::text_rows) return text;
    for (int column = 0; column < machine::text_columns; ++column) {
        // Rows count from 1, so row 2 starts at y = 14.
        text += static_cast<char>(
            recognise_glyph(picture, column * machine::glyph_width, (row - 1) * machine::glyph_height));
    }
    return text;
}

// A text that runs on from one row to the next is not found.
bool screen_shows(console::Console& con, std::string_view text) {
    for (int row = 1; row <= machine::text_rows; ++row) {
        if (screen_row(con, row).find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace test_support
