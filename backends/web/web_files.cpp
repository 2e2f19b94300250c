#include "backends/web/web_files.h"

#include <cerrno>

namespace backends::web {

// A change the store could not keep is a full disk: the write failed, or
// the browser's space for the site ran out.
int WebFileSystem::kept(int result, const std::string& path, const std::string& also) {
    if (result != 0) return result;
    return store_.keep(path, also) ? 0 : ENOSPC;
}

int WebFileSystem::open_for_reading(const std::string& path, int& handle) {
    store_.refresh();
    const int result = host::PosixFileSystem::open_for_reading(path, handle);
    if (result == 0) store_.opened(path);
    return result;
}

int WebFileSystem::open_in_place(const std::string& path, int& handle) {
    const int result = host::PosixFileSystem::open_in_place(path, handle);
    if (result == 0) written_[handle] = path;
    return result;
}

int WebFileSystem::sync(int) { return 0; }

int WebFileSystem::sync_directory(const std::string&) { return 0; }

int WebFileSystem::link(int handle, const std::string& path) {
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
    return kept(host::PosixFileSystem::rename(from, to), to, from);
}

int WebFileSystem::remove(const std::string& path) { return kept(host::PosixFileSystem::remove(path), path); }

int WebFileSystem::list(const std::string& directory, std::vector<std::string>& names) {
    store_.refresh();
    return host::PosixFileSystem::list(directory, names);
}

}  // namespace backends::web
