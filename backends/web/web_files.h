#pragma once
// The host file system of a web page: POSIX calls on Emscripten's file
// system in memory, whose store directory the page keeps in IndexedDB one
// file at a time. This tells the page of each file that is complete
// (written in place and closed, renamed or linked into place, removed) and
// the program waits until the page has kept it: a file the page could not
// keep comes back as a full disk, the store's old file back in its place.
// Before a directory is listed or a file opened for reading, the page
// brings in what other pages of the site saved, and it hears of each file
// opened for reading. The page keeps every file of drive C: but those of
// the system's own directories (/dev, /proc): a file is not made or written
// there at all (so none is renamed or removed there either), and the
// program hears access denied.

#include <functional>
#include <map>
#include <string>

#include "host/host_files.h"

namespace backends::web {

struct StoreCalls {
    // Keeps the file at path (or its removal) in the store, and the one at
    // also when that is not empty (a rename's old name); false when the
    // store could not.
    std::function<bool(const std::string& path, const std::string& also)> keep;
    // What other pages saved, into this page's files.
    std::function<void()> refresh;
    // The file at path was opened for reading.
    std::function<void(const std::string& path)> opened;
};

class WebFileSystem : public host::PosixFileSystem {
public:
    explicit WebFileSystem(StoreCalls store) : store_(std::move(store)) {}

    host::Result<host::Descriptor> open_for_reading(const std::string& path) override;
    host::Result<host::Descriptor> open_for_writing(const std::string& path, unsigned mode) override;
    host::Result<host::Descriptor> open_temporary(const std::string& target, unsigned mode) override;
    // Temporary files are no part of the store until they are renamed or
    // linked into place; a file written in place is, once closed.
    host::Result<host::Descriptor> open_in_place(const std::string& path) override;
    // Nothing to do: the store is written when the file is complete.
    host::Done sync(const host::Descriptor& file) override;
    host::Done sync_directory(const std::string& directory) override;
    host::Done link(const host::Descriptor& file, const std::string& path) override;
    host::Done rename(const std::string& from, const std::string& to) override;
    host::Done remove(const std::string& path) override;
    host::Result<std::vector<std::string>> list(const std::string& directory) override;

protected:
    host::Done close(int number) override;

private:
    // EACCES for a path the page does not keep (an absolute path, as the
    // console gives them all), else none.
    host::Error refused(const std::string& path);
    host::Done kept(host::Done result, const std::string& path, const std::string& also = "");

    StoreCalls store_;
    std::map<int, std::string> written_;  // files open for writing in place, by number
};

}  // namespace backends::web
