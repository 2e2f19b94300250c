// The console's file, drive and directory operations: each runs the matching
// Files call inside the guard.

#include "console/console.h"
#include "console/console_state.h"
#include "console/dos_paths.h"
#include "console/files.h"
#include "host/host_paths.h"
#include "machine/cp437.h"

namespace console {

// When a handler returns, the open is tried again with the same name; to give up or choose another
// file, the handler has to throw.
void Console::open_file_for_writing(std::string_view name) {
    run_guarded([&] { files_->open_for_writing(name); });
}

void Console::open_file_for_reading(std::string_view name) {
    run_guarded([&] { files_->open_for_reading(name); });
}

void Console::write_number(double value) {
    run_guarded([&] { files_->write_number(value); });
}

void Console::write_text(std::string_view text) {
    run_guarded([&] { files_->write_text(text); });
}

void Console::end_record_line() {
    run_guarded([&] { files_->end_record_line(); });
}

double Console::read_number() {
    // The value comes from the attempt that succeeded; a failed one assigns nothing to the result.
    return guarded([&] { return files_->read_number(); });
}

std::string Console::read_line() {
    return guarded([&] { return files_->read_line(); });
}

void Console::close_file() {
    run_guarded([&] { files_->close(); });
}

// Runs outside the guard, so the failure handler is not involved in throwing a file away.
void Console::discard_file() { files_->discard(); }

bool Console::file_open() const { return files_->is_open(); }

std::string Console::current_directory() {
    return guarded([&] { return files_->current_directory(); });
}

void Console::change_drive(std::string_view letter) {
    run_guarded([&] { files_->change_drive(letter); });
}

void Console::change_directory(std::string_view path) {
    run_guarded([&] { files_->change_directory(path); });
}

std::optional<std::string> Console::take_arrived_file() {
    // The backend hands each arrival over once, so a path taken here will not be offered again.
    std::optional<std::string> path = state_->backend.take_arrived_file();
    if (!path) return std::nullopt;
    const std::string directory = dos_directory_name(host::host_directory_of(*path));
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name.
    const std::string name = machine::utf8_to_cp437(path->substr(path->find_last_of('/') + 1));
    // A root already ends in a backslash: "C:\" gives "C:\ROCKET.SPT", while "C:\home\web" needs
    // one added. back() requires a directory that is not empty.
    return directory + (directory.back() == '\\' ? "" : "\\") + name;
}

}  // namespace console
