#pragma once
// What the report of an unhandled failure says: "Error <n>" and, below it,
// why in words; for a fault of a file, which file and in which directory.

#include <string>
#include <vector>

#include "machine/failure.h"

namespace console {

struct FailureReport {
    std::vector<std::string> screen_lines;  // code page 437, as the screen shows them
    std::string error_output;               // the same words in one UTF-8 line, for whoever started the program
};

// A failure that names no file of its own is told with the file open at the
// time, if any (open_file as the program named it, open_directory the host
// directory it was opened in).
FailureReport failure_report(const machine::Failure& failure, const std::string& open_file,
                             const std::string& open_directory);

}  // namespace console
