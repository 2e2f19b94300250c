#pragma once
// The host file system of a web page: POSIX calls on Emscripten's file
// systems. The persistent store is written to IndexedDB as a whole, so
// instead of syncing single files this tells the page whenever a file is
// complete, renamed, linked or removed, and the page writes the store then
// (the program waits for it, so what the browser keeps is never half a save).

#include <functional>
#include <set>
#include <string>

#include "host/host_files.h"

namespace console::web {

class WebFileSystem : public PosixFileSystem {
public:
    explicit WebFileSystem(std::function<void()> changed) : changed_(std::move(changed)) {}

    // Temporary files are no part of the store until they are renamed or
    // linked into place; a file written in place is, once closed.
    int open_in_place(const std::string& path, int& handle) override;
    // Nothing to do: the store is written when the file is complete.
    int sync(int handle) override;
    int sync_directory(const std::string& directory) override;
    int link(int handle, const std::string& path) override;
    int close(int handle) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;

private:
    int track(int result, int handle);

    std::function<void()> changed_;
    std::set<int> written_;  // files open for writing in place
};

}  // namespace console::web
