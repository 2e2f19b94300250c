#pragma once
// Reading text back from the pictures a console shows, by matching each
// 8 x 14 cell against the font: what a user would read off the screen.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/page.h"

namespace test_support {

// The character whose glyph matches the cell at (x, y), inked pixels being
// those of any colour but 0; '?' when none matches. Of codes that share a
// glyph the lowest is given, except that a blank cell reads as ' '.
std::uint8_t recognise_glyph(const console::Page& page, int x, int y);

// A row of the screen as 80 code page 437 bytes, rows counting from 1: the
// glyphs recognised on the active page in graphics mode, on the text
// screen's picture in text mode ("" for a row off the screen).
std::string screen_row(console::Console& con, int row);
// The same of a picture shown.
std::string picture_row(const console::Page& picture, int row);
// Whether any row of the screen holds the text.
bool screen_shows(console::Console& con, std::string_view text);

}  // namespace test_support
