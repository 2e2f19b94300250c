#pragma once
// A screen picture stretched to 4:3 as the monitors showed it: 640 x 350
// becomes 640 x 480, each output row the nearest source row.

#include "console/page.h"
#include "tools/sptconv/cell_picture.h"

namespace readme_pictures {

constexpr int shown_height = 480;

sptconv::CellPicture four_by_three(const console::Page& picture);

}  // namespace readme_pictures
