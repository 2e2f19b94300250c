/*
 * Checks the conversion of a text cursor to a pixel rectangle and the comparison of two cursors.
 */
#include <gtest/gtest.h>

#include "console/text_cursor.h"

namespace console {
namespace {

TEST(TextCursor, CellRectCoversTheScanLinesOfItsCell) {
    struct Case {
        const char* name;
        TextCursor cursor;
        PixelRect expected;
    };
    const Case cases[] = {
        {"underline at the top left", {true, 1, 1, 12, 13}, {0, 12, 8, 2}},
        {"whole cell at the bottom right", {true, 25, 80, 0, 13}, {632, 336, 8, 14}},
        {"one line", {true, 3, 10, 5, 5}, {72, 33, 8, 1}},
        {"last line above the first", {true, 2, 2, 9, 4}, {8, 23, 8, -4}},
    };
    for (const Case& c : cases) {
        const PixelRect got = cursor_cell_rect(c.cursor);
        EXPECT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_EQ(got.y, c.expected.y) << c.name;
        EXPECT_EQ(got.width, c.expected.width) << c.name;
        EXPECT_EQ(got.height, c.expected.height) << c.name;
    }
}

TEST(TextCursor, CursorsDifferingInAnyFieldAreUnequal) {
    const TextCursor base{true, 5, 7, 12, 13};
    // Each copy differs from base in one field, so a field missing from the comparison makes
    // exactly one check fail.
    TextCursor hidden = base, row = base, column = base, first = base, last = base;
    hidden.shown = false;
    ++row.row;
    ++column.column;
    --first.first_line;
    --last.last_line;
    EXPECT_EQ(base, TextCursor(base));
    for (const TextCursor& other : {hidden, row, column, first, last}) EXPECT_NE(base, other);
}

}  // namespace
}  // namespace console
