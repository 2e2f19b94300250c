#pragma once
// The small spaceship the README pictures show, as the cells of a sprite.

#include "tools/sptconv/cell_picture.h"

namespace readme_pictures {

sptconv::CellPicture example_ship();

}  // namespace readme_pictures
