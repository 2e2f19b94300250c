#pragma once
// A square grid of colour cells indexed (column, row), both 0 ... bound;
// 0 is an empty cell. Sized once, never resized.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace demo {

class ShipGrid {
public:
    ShipGrid() = default;
    explicit ShipGrid(int bound) : side_(static_cast<std::size_t>(bound) + 1), cells_(side_ * side_, 0) {}

    int bound() const { return static_cast<int>(side_) - 1; }

    // Column by column, as the ship is read, drawn and copied.
    std::uint8_t& at(int column, int row) { return cells_[index(column, row)]; }
    std::uint8_t at(int column, int row) const { return cells_[index(column, row)]; }

private:
    std::size_t index(int column, int row) const {
        return static_cast<std::size_t>(column) * side_ + static_cast<std::size_t>(row);
    }

    std::size_t side_ = 0;
    std::vector<std::uint8_t> cells_;
};

}  // namespace demo
