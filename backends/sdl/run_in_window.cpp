/*
 * Opens the window first and hands control to console::run_program only when that succeeded.
 */
#include "backends/sdl/run_in_window.h"

#include <iostream>
#include <optional>
#include <stdexcept>

#include "backends/sdl/sdl_backend.h"
#include "console/run.h"

namespace backends::sdl {

int run_in_window(const std::string& program_name, const WindowIcon& icon,
                  const std::function<void(console::Console&)>& program) {
    // Declared outside the try block so that it outlives it; runtime errors from the program
    // itself are not caught here.
    std::optional<SdlBackend> backend;
    try {
        backend.emplace(program_name, icon);
    } catch (const std::runtime_error& error) {
        std::cerr << program_name << ": " << error.what() << "\n";
        return 1;
    }
    return console::run_program(*backend, program);
}

}  // namespace backends::sdl
