#pragma once
// The command line of a program that otherwise takes no arguments: --help
// and --version are answered on out, anything else is a usage error on err
// (what is wrong, and where to read more). It runs before any window is
// opened.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace console {

struct ProgramAbout {
    std::string name;
    std::string version;
    std::string help;  // the whole --help text, ending in a line end
};

constexpr int exit_usage = 2;

// std::nullopt when the program is to run (no arguments); otherwise the exit
// status after the answer or the usage error has been printed.
std::optional<int> answer_arguments(const std::vector<std::string>& arguments, const ProgramAbout& about,
                                    std::ostream& out, std::ostream& err);

}  // namespace console
