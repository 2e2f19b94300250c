#pragma once
// Ending the program is an exception that main catches.

namespace console {

struct ProgramEnd {
    int exit_code = 0;
};

}  // namespace console
