#include "tools/sptconv/console_session.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "console/cp437.h"
#include "tools/sptconv/conversion_error.h"

namespace sptconv {
namespace {

std::string working_directory() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) throw ConversionError("cannot find the current directory");
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace

ConsoleSession::ConsoleSession() : console_(backend_) {
    console_.install_failure_handler([](console::Condition c) { throw ConsoleFailure{c}; });
}

std::string console_file_name(const std::string& host_path) {
    const std::string absolute =
        !host_path.empty() && host_path[0] == '/' ? host_path : working_directory() + "/" + host_path;
    const std::string name = console::utf8_to_cp437(absolute);
    if (console::cp437_to_utf8(name) != absolute) {
        throw ConversionError("the path holds characters that SPT file names cannot carry");
    }
    return name;
}

}  // namespace sptconv
