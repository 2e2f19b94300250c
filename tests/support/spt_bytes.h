#pragma once
// The tests' one SPT encoder, written out independently of the sprite
// writer: a sprite given as picture rows, one character a cell ("." empty,
// hex digits 1 ... F), becomes the header line and the cell lines column by
// column, each line ended by CR LF.

#include <string>
#include <vector>

namespace spt_test {

inline int cell_colour(char cell) {
    if (cell == '.') return 0;
    return std::stoi(std::string(1, cell), nullptr, 16);
}

inline std::string spt_bytes(const std::vector<std::string>& rows) {
    const int width = static_cast<int>(rows.at(0).size());
    const int height = static_cast<int>(rows.size());
    std::string bytes = std::to_string(width - 1) + "," + std::to_string(height - 1) + "\r\n";
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) {
            bytes += static_cast<char>(' ' + cell_colour(rows[row][column]));
            bytes += "\r\n";
        }
    }
    return bytes;
}

}  // namespace spt_test
