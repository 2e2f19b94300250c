/*
 * Wraps the POSIX file calls and runs changed_ after those that may alter the store. Writes are
 * reported once, when their handle is closed.
 */
#include "console/web/web_files.h"

namespace console::web {

int WebFileSystem::open_for_writing(const std::string& path, int& handle) {
    const int result = PosixFileSystem::open_for_writing(path, handle);
    if (result == 0) written_.insert(handle);
    return result;
}

int WebFileSystem::close(int handle) {
    const int result = PosixFileSystem::close(handle);
    // Forgets the handle even if closing failed, since its number may be given out again.
    if (written_.erase(handle) != 0) changed_();
    return result;
}

int WebFileSystem::rename(const std::string& from, const std::string& to) {
    const int result = PosixFileSystem::rename(from, to);
    changed_();
    return result;
}

int WebFileSystem::remove(const std::string& path) {
    const int result = PosixFileSystem::remove(path);
    changed_();
    return result;
}

}  // namespace console::web
