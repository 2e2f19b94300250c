#pragma once
// A program's icon for its window (the one a window manager shows in its
// task list and frame): square, in ARGB pixels, row by row.

#include <cstdint>

namespace backends::sdl {

struct WindowIcon {
    int size = 0;  // pixels a side; 0 is no icon
    const std::uint32_t* argb = nullptr;
};

}  // namespace backends::sdl
