/*
 * Grows a rectangle around the non-empty cells in one scan, column by column.
 */
#include "sprite/extent.h"

#include <algorithm>

namespace sprite {

std::optional<Extent> find_extent(int columns, int rows, const std::function<int(int column, int row)>& cell) {
    std::optional<Extent> extent;
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (cell(column, row) == 0) continue;
            // The first hit fixes left for good. Cells (2, 5) and (4, 1) give left 2, top 1, right
            // 4, bottom 5.
            if (!extent) extent = Extent{column, row, column, row};
            extent->top = std::min(extent->top, row);
            extent->bottom = std::max(extent->bottom, row);
            extent->right = column;  // columns are scanned left to right
        }
    }
    return extent;
}

}  // namespace sprite
