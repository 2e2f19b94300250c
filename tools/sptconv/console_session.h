#pragma once
// A console without a window on which the shared SPT reader and writer run.
// Its failure handler turns every console failure into a ConsoleFailure
// exception, so a broken file ends the conversion instead of the program.

#include <string>

#include "console/console.h"
#include "console/failure.h"
#include "console/headless/headless_backend.h"

namespace sptconv {

struct ConsoleFailure {
    console::Condition condition;
};

class ConsoleSession {
public:
    ConsoleSession();
    console::Console& console() { return console_; }

private:
    console::HeadlessBackend backend_;
    console::Console console_;
};

// The name under which the console's file operations find a host path:
// absolute, in code page 437. Throws ConversionError when the path holds
// characters the code page lacks.
std::string console_file_name(const std::string& host_path);

}  // namespace sptconv
