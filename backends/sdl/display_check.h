#pragma once
// What happens before and after SDL tries to reach a display.

#include <string>

namespace backends::sdl {

// Leaves Wayland out of SDL's choice where it cannot be reached (no
// XDG_RUNTIME_DIR to find its socket in), so that the Wayland library's
// complaint about it never reaches the user's terminal. A driver named in
// SDL_VIDEODRIVER (or set as a hint) is left as it is.
void skip_unreachable_wayland();

// Why no window could be opened, as the user can act on it:
// "cannot open display :1", or that DISPLAY is not set.
std::string no_display_message();

}  // namespace backends::sdl
