/*
 * Turns a host path into what the console needs and builds the console itself. console_path yields
 * an absolute directory, checked to exist, and a code page 437 name; a ConsoleSession takes such a
 * directory as its current one. From then on a console failure leaves as a ConsoleFailure
 * exception.
 */
#include "tools/sptconv/console_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "console/cp437.h"
#include "tools/sptconv/conversion_error.h"

namespace sptconv {
namespace {

std::string working_directory() {
    std::vector<char> buffer(4096);
    // ERANGE means the buffer was too small, so it doubles until the path fits.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) throw ConversionError("cannot find the current directory");
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

console::HeadlessBackend& with_files(console::HeadlessBackend& backend,
                                     console::HostFileSystem& files) {
    backend.use_files(files);
    return backend;
}

void check_directory(const std::string& directory) {
    struct stat status {};
    if (::stat(directory.c_str(), &status) != 0) {
        throw ConsoleFailure{errno == ENOENT || errno == ENOTDIR
                                 ? console::Condition::path_not_found
                                 : console::condition_from_errno(errno)};
    }
    if (!S_ISDIR(status.st_mode)) throw ConsoleFailure{console::Condition::path_not_found};
}

}  // namespace

ConsolePath console_path(const std::string& host_path) {
    const auto slash = host_path.find_last_of('/');
    std::string directory = slash == std::string::npos ? "" : host_path.substr(0, slash);
    // For "/a.spt" the part before the slash is empty, which would otherwise be taken as relative.
    if (slash == 0) directory = "/";
    if (directory.empty() || directory[0] != '/') {
        // Under /home/u, "a.spt" gives /home/u and "maps/a.spt" gives /home/u/maps.
        directory = directory.empty() ? working_directory() : working_directory() + "/" + directory;
    }
    check_directory(directory);
    const std::string file = slash == std::string::npos ? host_path : host_path.substr(slash + 1);
    const std::string name = console::utf8_to_cp437(file);
    // Only a name that survives the round trip unchanged would still mean the same host file.
    if (console::cp437_to_utf8(name) != file) {
        throw ConversionError("the file name holds characters that SPT file names cannot carry");
    }
    return {directory, name};
}

// Members are built in declaration order, so files_ and backend_ exist when with_files joins them,
// before console_ receives the backend.
ConsoleSession::ConsoleSession(const std::string& directory)
    : files_(directory), console_(with_files(backend_, files_)) {
    console_.install_failure_handler([](console::Condition c) { throw ConsoleFailure{c}; });
}

}  // namespace sptconv
