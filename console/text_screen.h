#pragma once
// The 80 x 25 character grid of text mode and its picture, drawn with the
// same 8 x 14 font as graphics mode.

#include <array>
#include <cstdint>

#include "console/page.h"
#include "machine/geometry.h"

namespace console {

class TextScreen {
public:
    TextScreen();

    void clear();
    // row 1..25, column 1..80
    void put(int row, int column, std::uint8_t code, int colour);
    void scroll_up();
    const Page& picture();  // drawn again only after a change

private:
    struct Cell {
        std::uint8_t code = ' ';
        std::uint8_t colour = machine::text_mode_colour;
    };
    using Row = std::array<Cell, machine::text_columns>;

    std::array<Row, machine::text_rows> rows_;
    Page picture_;
    bool picture_stale_ = true;
};

// Moves the text rows of a graphics page up by one row and blanks the last.
void scroll_page_up(Page& page);

}  // namespace console
