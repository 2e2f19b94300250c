#pragma once
// Runs a program in a window of its own: the whole of a main function.
// When no window can be opened (no display, say), it tells why on stderr
// and returns 1 instead of running the program unseen.

#include <functional>
#include <string>

#include "backends/sdl/window_icon.h"
#include "console/console.h"

namespace backends::sdl {

// The window is titled with the program's name and shows its icon.
int run_in_window(const std::string& program_name, const WindowIcon& icon,
                  const std::function<void(console::Console&)>& program);

}  // namespace backends::sdl
