#pragma once
// The text cursor as a frame shows it, and the pixels it covers.

#include "machine/geometry.h"

namespace console {

struct TextCursor {
    bool shown = false;
    int row = 1;          // 1..25
    int column = 1;       // 1..80
    int first_line = 12;  // scan lines within the 8 x 14 cell
    int last_line = 13;
};

inline bool operator==(const TextCursor& a, const TextCursor& b) {
    return a.shown == b.shown && a.row == b.row && a.column == b.column && a.first_line == b.first_line &&
           a.last_line == b.last_line;
}
inline bool operator!=(const TextCursor& a, const TextCursor& b) { return !(a == b); }

struct PixelRect {
    int x;
    int y;
    int width;
    int height;
};

// The cursor's scan lines in its cell, in picture pixels; not clipped to the
// screen, and no height (0 or less) when the last line is above the first.
inline PixelRect cursor_cell_rect(const TextCursor& cursor) {
    return {(cursor.column - 1) * machine::glyph_width,
            (cursor.row - 1) * machine::glyph_height + cursor.first_line, machine::glyph_width,
            cursor.last_line - cursor.first_line + 1};
}

}  // namespace console
