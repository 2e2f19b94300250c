#pragma once
// The fixed scene behind the ship: black sky with eight four-pointed stars,
// yellow ground with a green grid in perspective. Drawn anew on the freshly
// cleared hidden page in every pass that draws.

#include <array>

#include "console/console.h"

namespace demo {

struct StarPosition {
    int x = 0;
    int y = 0;
};

constexpr int star_count = 8;
using StarTable = std::array<StarPosition, star_count>;

StarTable fill_star_table();

void draw_backdrop(console::Console& con, const StarTable& star_table);
// Four closed outlines around (x + 1, y + 1), the innermost filled white.
void draw_star(console::Console& con, int x, int y);

}  // namespace demo
