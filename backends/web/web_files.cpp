#include "backends/web/web_files.h"

#include <cerrno>
#include <string_view>

namespace backends::web {
namespace {

// The directories of the system the page's file system has of its own.
constexpr std::string_view unkept_directories[] = {"dev", "proc"};

// The first directory of an absolute path ("" for a file in the root).
std::string_view first_directory(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const std::size_t end = path.find('/');
    return end == std::string_view::npos ? std::string_view{} : path.substr(0, end);
}

}  // namespace

int WebFileSystem::refused(const std::string& path) {
    const std::string full = path.empty() || path.front() == '/' ? path : working_directory() + "/" + path;
    const std::string_view first = first_directory(full);
    for (const std::string_view directory : unkept_directories) {
        if (first == directory) return EACCES;
    }
    return 0;
}

// A change the store could not keep is a full disk: the write failed, or
// the browser's space for the site ran out.
int WebFileSystem::kept(int result, const std::string& path, const std::string& also) {
    if (result != 0) return result;
    return store_.keep(path, also) ? 0 : ENOSPC;
}

int WebFileSystem::open_for_reading(const std::string& path, int& handle) {
    store_.refresh();
    return host::PosixFileSystem::open_for_reading(path, handle);
}

int WebFileSystem::open_for_writing(const std::string& path, unsigned mode, int& handle) {
    if (const int error = refused(path)) return error;
    return host::PosixFileSystem::open_for_writing(path, mode, handle);
}

int WebFileSystem::open_temporary(const std::string& target, unsigned mode, int& handle) {
    if (const int error = refused(target)) return error;
    return host::PosixFileSystem::open_temporary(target, mode, handle);
}

int WebFileSystem::open_in_place(const std::string& path, int& handle) {
    if (const int error = refused(path)) return error;
    const int result = host::PosixFileSystem::open_in_place(path, handle);
    if (result == 0) written_[handle] = path;
    return result;
}

int WebFileSystem::sync(int) { return 0; }

int WebFileSystem::sync_directory(const std::string&) { return 0; }

int WebFileSystem::link(int handle, const std::string& path) {
    if (const int error = refused(path)) return error;
    return kept(host::PosixFileSystem::link(handle, path), path);
}

int WebFileSystem::close(int handle) {
    const int result = host::PosixFileSystem::close(handle);
    const auto written = written_.find(handle);
    if (written == written_.end()) return result;
    const std::string path = written->second;
    written_.erase(written);
    return kept(result, path);
}

int WebFileSystem::rename(const std::string& from, const std::string& to) {
    for (const std::string* path : {&from, &to}) {
        if (const int error = refused(*path)) return error;
    }
    return kept(host::PosixFileSystem::rename(from, to), to, from);
}

int WebFileSystem::remove(const std::string& path) {
    if (const int error = refused(path)) return error;
    return kept(host::PosixFileSystem::remove(path), path);
}

int WebFileSystem::list(const std::string& directory, std::vector<std::string>& names) {
    store_.refresh();
    return host::PosixFileSystem::list(directory, names);
}

}  // namespace backends::web
