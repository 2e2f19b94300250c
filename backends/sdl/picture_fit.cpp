/*
 * Integer geometry for placing the picture: largest_picture finds the size, letterbox centres it,
 * and the other two relate picture pixels to that box.
 */
#include "backends/sdl/picture_fit.h"

#include <algorithm>

#include "machine/geometry.h"

namespace backends::sdl {

Size largest_picture(Size space) {
    const int width_limit = std::max(space.width, aspect_width);
    const int height_limit = std::max(space.height, aspect_height);
    // Compares the ratios by cross-multiplying, without fractions. A 1000 x 600 space gives 3000 >
    // 2400, so height limits it and the picture is 800 x 600.
    if (width_limit * aspect_height <= height_limit * aspect_width) {
        return {width_limit, width_limit * aspect_height / aspect_width};
    }
    return {height_limit * aspect_width / aspect_height, height_limit};
}

Rect letterbox(Size window) {
    const Size picture = largest_picture(window);
    return {(window.width - picture.width) / 2, (window.height - picture.height) / 2, picture.width,
            picture.height};
}

Size whole_scale_factors(Rect box) {
    // Rounds up: 800 from 640 gives 2.
    const auto factor = [](int target, int source) { return std::max(1, (target + source - 1) / source); };
    return {factor(box.width, machine::screen_width), factor(box.height, machine::screen_height)};
}

Rect picture_to_window(Rect in_picture, Rect box) {
    const auto map_x = [&](int x) { return box.x + x * box.width / machine::screen_width; };
    const auto map_y = [&](int y) { return box.y + y * box.height / machine::screen_height; };
    const int left = map_x(in_picture.x);
    const int top = map_y(in_picture.y);
    // Sizes are differences of mapped edges, so adjoining rectangles still meet after rounding
    // down.
    return {left, top, map_x(in_picture.x + in_picture.width) - left,
            map_y(in_picture.y + in_picture.height) - top};
}

}  // namespace backends::sdl
