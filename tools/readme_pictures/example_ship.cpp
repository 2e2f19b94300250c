/*
 * Turns a drawing in text, 17 columns by 13 rows, into sprite cells, reading one character per
 * cell.
 */
#include "tools/readme_pictures/example_ship.h"

#include <string>
#include <vector>

namespace readme_pictures {

sptconv::CellPicture example_ship() {
    // One hexadecimal colour digit a cell, "." empty.
    static const std::vector<std::string> rows = {
        "........F........", ".......FFF.......", ".......F9F.......", "......FF9FF......", "......F999F......",
        ".....7F999F7.....", "....77FFFFF77....", "...777F7F7F777...", "..7777FFFFF7777..", ".C777FFFFFFF777C.",
        "CC77.FFF.FFF.77CC", "C....EE...EE....C", ".....4.....4.....",
    };
    // The first row sets the width for all rows, so every row must be as long as it.
    sptconv::CellPicture ship(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < ship.height; ++y) {
        for (int x = 0; x < ship.width; ++x) {
            const char digit = rows[y][x];
            // 'F' gives 15 and "." gives 0; std::stoi throws on a character that is no hexadecimal
            // digit.
            ship.at(x, y) =
                digit == '.' ? 0 : static_cast<std::uint8_t>(std::stoi(std::string(1, digit), nullptr, 16));
        }
    }
    return ship;
}

}  // namespace readme_pictures
