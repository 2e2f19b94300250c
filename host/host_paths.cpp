/*
 * Joins and splits paths purely as text, so nothing here touches the disk or resolves dots,
 * symlinks or doubled slashes.
 */
#include "host/host_paths.h"

namespace host {

std::string join_host_path(const std::string& directory, const std::string& name) {
    return directory == "/" ? "/" + name : directory + "/" + name;
}

std::string host_directory_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace host
