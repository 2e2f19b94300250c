/*
 * Answers a lone --help or --version on out and reports any other non-empty command line on err.
 * The result is empty only when there are no arguments; otherwise it is the exit status.
 */
#include "console/program_arguments.h"

namespace console {

namespace {

bool is_known(const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "--version";
}

// Names the first argument that is not known, so "--help x" blames x. If all are known, the fault
// is that there are several. A lone "-" counts as an argument, not an option.
std::string fault_of(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (is_known(argument)) continue;
        const bool is_option = argument.size() > 1 && argument[0] == '-';
        return (is_option ? "unknown option " : "unexpected argument ") + argument;
    }
    return "--help and --version take no other argument";
}

}  // namespace

std::optional<int> answer_arguments(const std::vector<std::string>& arguments, const ProgramAbout& about,
                                    std::ostream& out, std::ostream& err) {
    if (arguments.empty()) return std::nullopt;
    if (arguments.size() == 1) {
        const std::string& argument = arguments.front();
        if (argument == "--help" || argument == "-h") {
            out << about.help << std::flush;
            return 0;
        }
        if (argument == "--version") {
            out << about.name << ' ' << about.version << '\n' << std::flush;
            return 0;
        }
    }
    err << about.name << ": " << fault_of(arguments) << "\n"
        << "see '" << about.name << " --help'\n";
    return exit_usage;
}

}  // namespace console
