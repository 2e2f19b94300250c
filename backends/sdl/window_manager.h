#pragma once
// What the window manager does for a window, where SDL cannot tell.

#include <SDL.h>

namespace backends::sdl {

// Whether asking for fullscreen makes the window cover the screen: on X11
// only a window manager that offers EWMH fullscreen does it (without one,
// or with one that lacks it, SDL takes the window for the screen's size
// while it keeps the size it had). Elsewhere always.
bool window_manager_does_fullscreen(SDL_Window* window);

}  // namespace backends::sdl
