/*
 * Reads and writes sprites as records, one cell a line, keeping no sprite itself: cells pass
 * through the caller's functions one at a time. Both directions go through columns on the outside
 * and rows within, and must agree on that, since a cell line carries no position.
 */
#include "sprite/spt_file.h"

#include <algorithm>
#include <string>

#include "machine/numbers.h"

namespace sprite {
namespace {

constexpr int first_cell_code = 32;  // " ": colour 0, an empty cell
constexpr int last_cell_code = 47;   // "/": colour 15

// Sizes far beyond any field are kept finite so that rounding stays defined.
int whole_size(double value) { return machine::round_to_int(std::clamp(value, -1.0e9, 1.0e9)); }

int read_cell(machine::RecordSource& source) {
    const std::string line = source.read_line();
    if (line.empty()) source.fail(machine::Condition::invalid_call);
    const int code = static_cast<unsigned char>(line[0]);
    if (code < first_cell_code || code > last_cell_code) {
        source.fail(machine::Condition::invalid_call);
    }
    // "!" is 33 and gives colour 1. Whatever follows the first character is ignored.
    return code - first_cell_code;
}

}  // namespace

void read_spt(machine::RecordSource& source, const std::function<void(const SptHeader&)>& on_header,
              const std::function<void(int column, int row, int colour)>& on_cell) {
    SptHeader header;
    header.last_column_read = source.read_number();
    header.last_row_read = source.read_number();
    header.last_column = whole_size(header.last_column_read);
    header.last_row = whole_size(header.last_row_read);
    on_header(header);
    // The indexes are included, so 0,0 still means one cell, and 49,42 means 50 x 43 = 2150.
    if (header.last_column < 0 || header.last_row < 0) return;
    for (int column = 0; column <= header.last_column; ++column) {
        for (int row = 0; row <= header.last_row; ++row) on_cell(column, row, read_cell(source));
    }
}

// The position within the field is not kept: columns 3 to 5 are written as last column 2, and
// read_spt hands them back as 0 to 2. cell must give 0 to 15, or read_spt will refuse the line.
void write_spt(machine::RecordSink& sink, const Extent& extent,
               const std::function<int(int column, int row)>& cell) {
    sink.write_number(extent.last_column());
    sink.write_number(extent.last_row());
    sink.end_record_line();
    for (int column = extent.left; column <= extent.right; ++column) {
        for (int row = extent.top; row <= extent.bottom; ++row) {
            sink.write_text(std::string(1, static_cast<char>(first_cell_code + cell(column, row))));
            sink.end_record_line();
        }
    }
}

}  // namespace sprite
