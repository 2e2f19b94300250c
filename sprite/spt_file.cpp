#include "sprite/spt_file.h"

#include <algorithm>
#include <string>

#include "console/numbers.h"

namespace sprite {
namespace {

constexpr int first_cell_code = 32;   // " ": colour 0, an empty cell
constexpr int last_cell_code = 47;    // "/": colour 15

// Sizes far beyond any field are kept finite so that rounding stays defined.
int whole_size(double value) {
    return console::round_to_int(std::clamp(value, -1.0e9, 1.0e9));
}

}  // namespace

SptHeader read_spt_header(console::Console& con) {
    const double last_column = con.read_number();
    const double last_row = con.read_number();
    return {whole_size(last_column), whole_size(last_row)};
}

int read_spt_cell(console::Console& con) {
    const std::string line = con.read_line();
    const int code = con.code_of_first_character(line);
    if (code < first_cell_code || code > last_cell_code) {
        con.fail(console::Condition::invalid_call);
    }
    return code - first_cell_code;
}

void write_spt_header(console::Console& con, int last_column, int last_row) {
    con.write_number(last_column);
    con.write_number(last_row);
    con.end_record_line();
}

void write_spt_cell(console::Console& con, int colour) {
    con.write_text(std::string(1, static_cast<char>(first_cell_code + colour)));
    con.end_record_line();
}

}  // namespace sprite
