/*
 * Resizes a page to shown_height rows by repeating or skipping whole rows, leaving its width and
 * colours unchanged.
 */
#include "tools/readme_pictures/four_by_three.h"

#include "machine/geometry.h"

namespace readme_pictures {

sptconv::CellPicture four_by_three(const console::Page& picture) {
    sptconv::CellPicture shown(machine::screen_width, shown_height);
    for (int y = 0; y < shown_height; ++y) {
        // The source row under the middle of row y; 2 * y + 1 stays below 2 * shown_height, so the
        // result stays below screen_height.
        const int source_row = (2 * y + 1) * machine::screen_height / (2 * shown_height);
        for (int x = 0; x < machine::screen_width; ++x) {
            shown.at(x, y) = picture.at(x, source_row);
        }
    }
    return shown;
}

}  // namespace readme_pictures
