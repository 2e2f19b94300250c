#pragma once
// The SPT sprite file: a header line "W,H" (last column and last row index)
// and one line per cell, column by column, holding the character 32 + colour.
// Reading and writing speak only through the record operations of a source
// or sink, so the editor, the demo and sptconv read and write the same bytes.

#include <functional>

#include "machine/records.h"
#include "sprite/extent.h"

namespace sprite {

struct SptHeader {
    double last_column_read = 0;  // W and H as the file gives them
    double last_row_read = 0;
    int last_column = 0;  // W rounded to a whole number, kept finite
    int last_row = 0;     // H likewise
};

// Reads the header and hands it to on_header, which may refuse it by
// failing; then reads every cell, column by column, and hands each to
// on_cell. A negative W or H gives no cells. A cell line that is empty or
// whose first character is outside " " ... "/" is an invalid call; a file
// that ends early, read past end.
void read_spt(machine::RecordSource& source, const std::function<void(const SptHeader&)>& on_header,
              const std::function<void(int column, int row, int colour)>& on_cell);

// Writes the rectangle extent: its size, then each cell column by column,
// cell giving the colour of the cell at (column, row).
void write_spt(machine::RecordSink& sink, const Extent& extent,
               const std::function<int(int column, int row)>& cell);

}  // namespace sprite
