/*
 * Draws the scene from fixed coordinates through the console's drawing calls. fill_star_table
 * turns the flat coordinate list into positions, which draw_backdrop takes back on each call and
 * hands to draw_star one by one. The sky is not painted here, so the page must be cleared first.
 */
#include "demo/backdrop.h"

#include <cstddef>
#include <iterator>

#include "machine/colour.h"
#include "machine/geometry.h"

namespace demo {
namespace {

using namespace machine::colours;

constexpr int horizon_y = 150;
constexpr int bottom_y = machine::screen_height - 1;
constexpr int right_x = machine::screen_width - 1;

constexpr int star_list[2 * star_count] = {70,  50, 140, 120, 210, 20, 280, 90,
                                           350, 30, 420, 110, 490, 20, 560, 90};

constexpr int fan_line_count = 30;
constexpr int cross_line_count = 10;
constexpr int first_cross_line_y = 160;
constexpr int first_cross_line_gap = 10;
constexpr int cross_line_gap_growth = 2;

struct Offset {
    int dx;
    int dy;
};

constexpr int outline_corners = 8;

struct Outline {
    int colour;
    Offset corners[outline_corners];
};

// Ordered from the innermost outline outwards; draw_star relies on the first being the core it
// fills. The largest reaches 11 pixels below its star, so the lowest star, at y = 120, ends at
// 131, above the horizon.
constexpr Outline star_outlines[] = {
    {white, {{0, 0}, {1, -3}, {2, 0}, {7, 1}, {2, 2}, {1, 5}, {0, 2}, {-5, 1}}},
    {light_grey, {{-2, -2}, {1, -5}, {4, -2}, {9, 1}, {4, 4}, {1, 7}, {-2, 4}, {-7, 1}}},
    {dark_grey, {{-4, -3}, {1, -8}, {6, -3}, {13, 1}, {6, 5}, {1, 10}, {-4, 5}, {-11, 1}}},
    {dark_grey, {{-5, -4}, {1, -9}, {7, -4}, {15, 1}, {7, 6}, {1, 11}, {-5, 6}, {-13, 1}}},
};

void draw_outline(console::Console& con, int x, int y, const Outline& outline) {
    con.set_foreground_colour(outline.colour);
    for (int i = 0; i < outline_corners; ++i) {
        const Offset from = outline.corners[i];
        // The remainder joins corner 7 back to corner 0 and so closes the outline, without which a
        // fill would leak out.
        const Offset to = outline.corners[(i + 1) % outline_corners];
        con.draw_line(x + from.dx, y + from.dy, x + to.dx, y + to.dy);
    }
}

// Thirty lines from the horizon fanning out to the bottom edge and beyond.
void draw_fan_lines(console::Console& con) {
    for (int i = 0; i < fan_line_count; ++i) {
        con.draw_line(21 * i + 15, horizon_y, 71 * i - 710, bottom_y);
    }
}

// Horizontal lines whose spacing grows towards the viewer.
void draw_cross_lines(console::Console& con) {
    int y = first_cross_line_y;
    int gap = first_cross_line_gap;
    for (int i = 0; i < cross_line_count; ++i) {
        con.draw_line(0, y, right_x, y);
        // The gap grows before it is used, so the first one is 12: the lines lie at 160, 172, 186
        // and so on down to 340, still above the bottom edge.
        gap += cross_line_gap_growth;
        y += gap;
    }
}

}  // namespace

StarTable fill_star_table() {
    StarTable table;
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = {star_list[2 * i], star_list[2 * i + 1]};
    }
    return table;
}

void draw_star(console::Console& con, int x, int y) {
    draw_outline(con, x, y, star_outlines[0]);
    // The core's slanted edges close only diagonally; a 4-connected fill
    // on the cleared sky stays inside them.
    con.flood_fill(x + 1, y + 1);
    for (std::size_t i = 1; i < std::size(star_outlines); ++i) draw_outline(con, x, y, star_outlines[i]);
}

void draw_backdrop(console::Console& con, const StarTable& star_table) {
    // The ground comes first because it would cover the grid lines.
    con.draw_filled_box(0, horizon_y, right_x, bottom_y, yellow);
    con.set_foreground_colour(green);
    draw_fan_lines(con);
    draw_cross_lines(con);
    for (const StarPosition& star : star_table) draw_star(con, star.x, star.y);
}

}  // namespace demo
