/*
 * Scans a picture row by row and grows a rectangle around its non-zero cells.
 */
#include "tools/sptconv/extent.h"

#include <algorithm>

namespace sptconv {

std::optional<Extent> find_extent(const CellPicture& picture) {
    std::optional<Extent> extent;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) == 0) continue;
            if (!extent) {
                // No later cell lies higher, so top is final here. Cells (5, 2) then (3, 4) give
                // left 3, top 2, right 5, bottom 4.
                extent = Extent{x, y, x, y};
                continue;
            }
            extent->left = std::min(extent->left, x);
            extent->right = std::max(extent->right, x);
            extent->bottom = y;  // rows are scanned top to bottom
        }
    }
    return extent;
}

}  // namespace sptconv
