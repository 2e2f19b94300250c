#include "backends/web/web_files.h"

namespace console::web {

int WebFileSystem::track(int result, int handle) {
    if (result == 0) written_.insert(handle);
    return result;
}

int WebFileSystem::open_in_place(const std::string& path, int& handle) {
    const int result = PosixFileSystem::open_in_place(path, handle);
    return track(result, handle);
}

int WebFileSystem::sync(int) { return 0; }

int WebFileSystem::sync_directory(const std::string&) { return 0; }

int WebFileSystem::link(int handle, const std::string& path) {
    const int result = PosixFileSystem::link(handle, path);
    if (result == 0) changed_();
    return result;
}

int WebFileSystem::close(int handle) {
    const int result = PosixFileSystem::close(handle);
    if (written_.erase(handle) != 0) changed_();
    return result;
}

int WebFileSystem::rename(const std::string& from, const std::string& to) {
    const int result = PosixFileSystem::rename(from, to);
    if (result == 0) changed_();
    return result;
}

int WebFileSystem::remove(const std::string& path) {
    const int result = PosixFileSystem::remove(path);
    if (result == 0) changed_();
    return result;
}

}  // namespace console::web
