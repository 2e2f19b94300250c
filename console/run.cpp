/*
 * Runs the program and turns its ProgramEnd into an exit code.
 */
#include "console/run.h"

namespace console {

int run_program(Backend& backend, const std::function<void(Console&)>& program) {
    int exit_code = 0;
    {
        // The inner block destroys the console before the backend shuts down.
        Console console(backend);
        try {
            program(console);
            console.end_program(0);
        } catch (const ProgramEnd& end) {  // also a used-up test script
            exit_code = end.exit_code;
        }
    }
    backend.shut_down();
    return exit_code;
}

}  // namespace console
