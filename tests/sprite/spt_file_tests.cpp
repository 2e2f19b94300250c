/*
 * Checks SPT reading and writing on byte strings in memory, with sprites drawn as rows of
 * characters so that a failure can be read at a glance. One helper runs bytes through read_spt and
 * records header, cells and failure; the other cuts a field to its extent and runs it through
 * write_spt. Tables of cases then pin the exact bytes written, the number and line forms accepted,
 * and the condition raised by broken input. Where spt_bytes supplies the expected bytes, they come
 * from an encoder separate from the writer under test.
 */
#include "sprite/spt_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sprite/byte_records.h"
#include "sprite/extent.h"
#include "tests/support/spt_bytes.h"

namespace sprite {
namespace {

using spt_test::spt_bytes;

// A sprite as picture rows ("." empty, hex digits), read back from SPT bytes.
struct Read {
    SptHeader header;
    std::vector<std::string> rows;
    // Empty when the read went through; otherwise the rows hold what arrived before the failure.
    std::optional<machine::Condition> failure;
};

// Turns a machine::Failure into a value, so a table can compare successes and failures alike.
Read read_bytes(const std::string& bytes) {
    ByteRecordSource source(bytes);
    Read read;
    try {
        read_spt(
            source,
            [&](const SptHeader& header) {
                read.header = header;
                // The header holds last indices, not counts: 2,1 means 3 x 2 cells. A negative one
                // means no cells, and the rows must stay empty, since adding 1 to a large negative
                // number would make a nonsense size for assign.
                if (header.last_column >= 0 && header.last_row >= 0) {
                    // No colour is drawn as '?', so a cell that read_spt never delivers stands out
                    // in the comparison.
                    read.rows.assign(header.last_row + 1, std::string(header.last_column + 1, '?'));
                }
            },
            [&](int column, int row, int colour) { read.rows[row][column] = ".123456789ABCDEF"[colour]; });
    } catch (const machine::Failure& failure) {
        read.failure = failure.condition;
    }
    return read;
}

// Needs at least one row, as the width is taken from field[0]. An empty field has no extent and
// nothing to write, which the text (empty) stands for.
std::string written(const std::vector<std::string>& field) {
    const auto cell = [&](int column, int row) { return spt_test::cell_colour(field[row][column]); };
    const std::optional<Extent> extent =
        find_extent(static_cast<int>(field[0].size()), static_cast<int>(field.size()), cell);
    if (!extent) return "(empty)";
    ByteRecordSink sink;
    write_spt(sink, *extent, cell);
    return sink.bytes();
}

TEST(SptFile, WritesTheExtentColumnByColumn) {
    struct Case {
        const char* name;
        std::vector<std::string> field;
        std::string bytes;
    };
    // A cell is written as the character ' ' + colour: 4 is $, 15 is /, 1 is ! and 0 is a blank.
    // The second case loses its surroundings and becomes 0,0; in the third, columns 2 to 4 remain.
    const Case cases[] = {
        {"the 3 x 2 example", {"4F.", ".F1"}, "2,1\r\n$\r\n \r\n/\r\n/\r\n \r\n!\r\n"},
        {"a single cell far from the corner", {"....", "..1.", "...."}, "0,0\r\n!\r\n"},
        {"the extent of cells at both ends", {"..2...", "....C."}, spt_bytes({"2..", "..C"})},
        {"an empty field", {"...", "..."}, "(empty)"},
    };
    for (const Case& c : cases) EXPECT_EQ(written(c.field), c.bytes) << c.name;
}

TEST(SptFile, EveryColourRoundTrips) {
    // The first row has colours at both ends and the second is not empty, so the extent is the
    // whole field and the rows come back uncut.
    const std::vector<std::string> rows = {"123456789ABCDEF1", "F.E.D.C.B.A.9.87"};
    const Read read = read_bytes(written(rows));
    EXPECT_EQ(read.failure, std::nullopt);
    EXPECT_EQ(read.rows, rows);
}

TEST(SptFile, ReadsWhatTheRecordRulesAllow) {
    const std::string six_cells = "$\r\n \r\n/\r\n/\r\n \r\n!\r\n";
    const std::vector<std::string> example = {"4F.", ".F1"};
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> rows;
    };
    // Rounding shows in the number of cells read: 1.5 becomes last row 2 and takes three cell
    // lines, .5 becomes 0 and takes one.
    const Case cases[] = {
        {"the example", "2,1\r\n" + six_cells, example},
        {"blanks around numbers and comma", " 2 , 1 \r\n" + six_cells, example},
        {"one number a line", "2\r\n1\r\n" + six_cells, example},
        {"a blank between the numbers", "2 1\r\n" + six_cells, example},
        // Sizes are single-precision values, rounded halves to even.
        {"2.50000001 is 2.5 in single precision and rounds to 2", "2.50000001,1\r\n" + six_cells, example},
        {"a height of .5 rounds to 0", "0,.5\r\n/\r\n", {"F"}},
        {"a height of 1.5 rounds to 2", "0,1.5\r\n$\r\n!\r\n/\r\n", {"4", "1", "F"}},
        {"extra lines at the end", "2,1\r\n" + six_cells + "junk\r\n\r\nmore", example},
        {"characters after the first", "0,1\r\n$abc\r\n!,\r\n", {"4", "1"}},
        {"the last line without its end", "0,0\r\n/", {"F"}},
        {"a negative width reads no cells", "-1,3\r\n", {}},
        {"a negative height reads no cells", "5,-1\r\n", {}},
    };
    for (const Case& c : cases) {
        const Read read = read_bytes(c.bytes);
        EXPECT_EQ(read.failure, std::nullopt) << c.name;
        EXPECT_EQ(read.rows, c.rows) << c.name;
    }
}

TEST(SptFile, BrokenFilesFailWithTheirCondition) {
    struct Case {
        const char* name;
        std::string bytes;
        machine::Condition condition;
    };
    // Width 3 would need 4 x 2 = 8 cells where six are given, so the read runs out. The invalid
    // characters lie outside ' ' to '/': the digit 0 is 48 - 32 = 16, one past the last colour,
    // and 0x1F is one below the blank.
    const Case cases[] = {
        {"empty", "", machine::Condition::read_past_end},
        {"one number", "2\r\n", machine::Condition::read_past_end},
        {"cells missing", "0,1\r\n!\r\n", machine::Condition::read_past_end},
        {"a width one single-precision step above 2.5 rounds to 3",
         "2.5000003,1\r\n$\r\n \r\n/\r\n/\r\n \r\n!\r\n", machine::Condition::read_past_end},
        {"an empty cell line", "0,0\r\n\r\n", machine::Condition::invalid_call},
        {"a letter", "0,0\r\nA\r\n", machine::Condition::invalid_call},
        {"a digit", "0,0\r\n0\r\n", machine::Condition::invalid_call},
        {"below the blank", "0,0\r\n\x1f\r\n", machine::Condition::invalid_call},
    };
    for (const Case& c : cases) EXPECT_EQ(read_bytes(c.bytes).failure, c.condition) << c.name;
}

TEST(SptFile, HugeSizesStayFiniteAndKeepTheirValues) {
    // The values as read keep their single-precision size, while the whole-number ones are held to
    // plus or minus 1000000000, because converting 1e30 to int directly is undefined. The negative
    // height keeps the test from reading a billion columns.
    const Read read = read_bytes("1e30,-99999999999999\r\n");
    EXPECT_EQ(read.header.last_column_read, 1e30f);
    EXPECT_EQ(read.header.last_row_read, -99999999999999.0f);
    EXPECT_EQ(read.header.last_column, 1000000000);
    EXPECT_EQ(read.header.last_row, -1000000000);
    EXPECT_EQ(read.failure, std::nullopt) << "a negative height reads no cells";
}

TEST(Extent, IsTheSmallestRectangleOfNonEmptyCells) {
    // Each edge comes from a cell: 3 at (3, 1) sets the top, 7 at (1, 2) the left, 2 at (4, 3) the
    // right and bottom. The last column is then 4 - 1 = 3 and the last row 3 - 1 = 2.
    const std::vector<std::string> field = {"......", "...3..", ".7....", "....2.", "......"};
    const std::optional<Extent> extent =
        find_extent(6, 5, [&](int column, int row) { return spt_test::cell_colour(field[row][column]); });
    ASSERT_TRUE(extent);
    EXPECT_EQ(extent->left, 1);
    EXPECT_EQ(extent->top, 1);
    EXPECT_EQ(extent->right, 4);
    EXPECT_EQ(extent->bottom, 3);
    EXPECT_EQ(extent->last_column(), 3);
    EXPECT_EQ(extent->last_row(), 2);
}

}  // namespace
}  // namespace sprite
