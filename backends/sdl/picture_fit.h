#pragma once
// Where the 640 x 350 picture goes in a window: shown at 4:3 (each pixel
// 1.37 times as tall as wide), as large as fits, centred, black bars around.

#include "machine/geometry.h"

namespace backends::sdl {

constexpr int aspect_width = machine::display_aspect_width;
constexpr int aspect_height = machine::display_aspect_height;

struct Size {
    int width = 0;
    int height = 0;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest 4:3 size that fits into the given space (at least 1 x 1).
Size largest_picture(Size space);
// The 4:3 picture centred in a window of the given size.
Rect letterbox(Size window);
// Whole scale factors per axis that bring the picture to at least the size
// of the box; scaling up by these and then down is sharp and even.
Size whole_scale_factors(Rect box);
// A rectangle in picture pixels mapped into the box on the window.
Rect picture_to_window(Rect in_picture, Rect box);

}  // namespace backends::sdl
