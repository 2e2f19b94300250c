#pragma once
// Runs a program in a window of its own: the whole of a main function.
// When no window can be opened (no display, say), it tells why on stderr
// and returns 1 instead of running the program unseen.

#include <functional>
#include <string>

#include "console/console.h"

namespace console::sdl {

int run_in_window(const std::string& program_name, const std::function<void(Console&)>& program);

}  // namespace console::sdl
