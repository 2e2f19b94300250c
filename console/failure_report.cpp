/*
 * Builds the same report twice, as separate screen lines and as one line of error output, with the
 * file and directory added when a file is known.
 */
#include "console/failure_report.h"

#include "console/dos_paths.h"
#include "machine/cp437.h"

namespace console {

FailureReport failure_report(const machine::Failure& failure, const std::string& open_file,
                             const std::string& open_directory) {
    // One flag picks both values, so a file name is never paired with the directory of the other
    // file.
    const bool own_file = !failure.file.empty();
    const std::string& file = own_file ? failure.file : open_file;
    const std::string& directory = own_file ? failure.host_directory : open_directory;
    const std::string error = "Error " + std::to_string(machine::failure_number(failure.condition));
    FailureReport report;
    if (file.empty()) {
        report.screen_lines = {error, failure.what()};
        report.error_output = error + ": " + failure.what() + "\n";
        return report;
    }
    const std::string why = machine::condition_name(failure.condition) + std::string(": ") + file;
    // No directory: the working directory, which the host could not name.
    const std::string where = directory.empty() ? "in the working directory, which cannot be found"
                                                : "in " + dos_directory_name(directory);
    report.screen_lines = {error, why, where};
    // The parts are joined in code page 437 and converted once here, while screen_lines keeps them
    // unconverted.
    report.error_output = machine::cp437_to_utf8(error + ": " + why + " " + where) + "\n";
    return report;
}

}  // namespace console
