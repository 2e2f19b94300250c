/*
 * Answers the command line on the console streams first, and opens the editor's window only when
 * the arguments left nothing to answer.
 */
#include <iostream>
#include <string>
#include <vector>

#include "backends/sdl/run_in_window.h"
#include "console/program_arguments.h"
#include "editor/editor.h"
#include "editor/usage.h"
#include "project_version.h"

// Rendered from the program's sprite when it is built (packaging/).
extern const backends::sdl::WindowIcon spredit_icon;

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const console::ProgramAbout about{"spredit", project::version, editor::usage_text};
    // Tests whether a status is present, not its value, so a status of 0 also exits here.
    if (const auto status = console::answer_arguments(arguments, about, std::cout, std::cerr)) {
        return *status;
    }
    return backends::sdl::run_in_window("spredit", spredit_icon, editor::run_spredit);
}
