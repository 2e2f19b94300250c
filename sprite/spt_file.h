#pragma once
// The SPT sprite file: a header line "W,H" (last column and last row index)
// and one line per cell, column by column, holding the character 32 + colour.
// Reading and writing speak only through the console's record operations,
// so every failure goes through the console's guard.

#include "console/console.h"

namespace sprite {

struct SptHeader {
    int last_column = 0;   // W: width - 1
    int last_row = 0;      // H: height - 1
};

// Reading: the caller opens the file (open_file_for_reading) and closes it.
SptHeader read_spt_header(console::Console& con);
// Reads one cell line; a character outside " " ... "/" or an empty line is
// an invalid call.
int read_spt_cell(console::Console& con);

// Writing: the caller opens and closes the file.
void write_spt_header(console::Console& con, int last_column, int last_row);
void write_spt_cell(console::Console& con, int colour);

}  // namespace sprite
