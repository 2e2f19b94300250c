#pragma once
// Runs a program on a console over the given backend until it ends:
// catches ProgramEnd, closes files, gives the display back, returns the exit code.

#include <functional>

#include "console/backend.h"
#include "console/console.h"

namespace console {

int run_program(Backend& backend, const std::function<void(Console&)>& program);

}  // namespace console
