#pragma once
// A rectangle of sprite cells, each a colour number 0..15 (0 = empty),
// stored row by row.

#include <cstdint>
#include <vector>

namespace sptconv {

struct CellPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;

    CellPicture() = default;
    CellPicture(int w, int h) : width(w), height(h), cells(static_cast<std::size_t>(w) * h, 0) {}

    std::uint8_t at(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t& at(int x, int y) { return cells[static_cast<std::size_t>(y) * width + x]; }

    bool operator==(const CellPicture& other) const {
        return width == other.width && height == other.height && cells == other.cells;
    }
};

}  // namespace sptconv
