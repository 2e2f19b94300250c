#pragma once
// Failure conditions the console reports, and the exception that carries one.

#include <stdexcept>
#include <string>

namespace machine {

enum class Condition {
    file_not_found,
    path_not_found,
    access_denied,
    bad_file_name,
    drive_not_ready,
    disk_full,
    read_past_end,
    invalid_call,
    other,
};

// The number the unhandled-failure report shows (5, 53, 62, ...).
int failure_number(Condition condition);
// One table maps the host's errno values onto conditions.
Condition condition_from_errno(int error_number);
const char* condition_name(Condition condition);

struct Failure : std::runtime_error {
    explicit Failure(Condition c, const std::string& detail = {});
    Condition condition;
    // A fault of a file: the file as the program named it (code page 437)
    // and the host directory that name was taken in; empty otherwise.
    std::string file;
    std::string host_directory;
};

}  // namespace machine
