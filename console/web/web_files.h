#pragma once
// The host file system of a web page: POSIX calls on Emscripten's file
// systems, telling the page whenever the persistent store has changed so
// that it writes the change through to IndexedDB.

#include <functional>
#include <set>
#include <string>

#include "console/host_files.h"

namespace console::web {

class WebFileSystem : public PosixFileSystem {
public:
    explicit WebFileSystem(std::function<void()> changed) : changed_(std::move(changed)) {}

    int open_for_writing(const std::string& path, int& handle) override;
    int close(int handle) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;

private:
    std::function<void()> changed_;
    std::set<int> written_;   // handles opened for writing
};

}  // namespace console::web
