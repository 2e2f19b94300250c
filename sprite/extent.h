#pragma once
// The extent: the smallest rectangle that holds every non-empty cell, the
// part of a sprite that an SPT file stores.

#include <functional>
#include <optional>

namespace sprite {

struct Extent {
    int left = 0;
    int top = 0;
    int right = 0;   // included
    int bottom = 0;  // included

    int last_column() const { return right - left; }
    int last_row() const { return bottom - top; }
};

// Scans columns x rows cells, cell giving the colour at (column, row);
// nothing when every cell is empty (colour 0).
std::optional<Extent> find_extent(int columns, int rows, const std::function<int(int column, int row)>& cell);

}  // namespace sprite
