#pragma once
// The rectangle of non-empty cells that a save stores.

#include <optional>

#include "tools/sptconv/cell_picture.h"

namespace sptconv {

struct Extent {
    int left = 0;
    int top = 0;
    int right = 0;   // included
    int bottom = 0;  // included

    int last_column() const { return right - left; }
    int last_row() const { return bottom - top; }
};

// Smallest rectangle holding every non-empty cell; nothing for an empty picture.
std::optional<Extent> find_extent(const CellPicture& picture);

}  // namespace sptconv
