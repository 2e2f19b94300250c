/*
 * A POSIX file system that also reports changes to the page's store. Each operation runs on the
 * base class first, and kept then asks the store to keep the changed path, turning a refusal into
 * a disk-full error. Files opened in place are remembered by descriptor number until close, when
 * their contents are complete. Opening for reading and listing refresh the store beforehand.
 */
#include "backends/web/web_files.h"

#include <cerrno>
#include <string_view>

namespace backends::web {
namespace {

// The system's own directories of the page's file system.
constexpr std::string_view unkept_directories[] = {"/dev/", "/proc/"};

}  // namespace

// The directories end in a slash, so "/dev/x" is refused but "/devices" is not. An empty Error
// means the path is allowed.
host::Error WebFileSystem::refused(const std::string& path) {
    for (const std::string_view directory : unkept_directories) {
        if (std::string_view(path).substr(0, directory.size()) == directory) return host::Error{EACCES};
    }
    return {};
}

// A change the store could not keep is a full disk: the write failed, or
// the browser's space for the site ran out.
host::Done WebFileSystem::kept(host::Done result, const std::string& path, const std::string& also) {
    // A failed operation keeps its own error, and the store is not asked to keep anything.
    if (!result.ok()) return result;
    return store_.keep(path, also) ? host::Done() : host::Done(host::Error{ENOSPC});
}

host::Result<host::Descriptor> WebFileSystem::open_for_reading(const std::string& path) {
    store_.refresh();
    host::Result<host::Descriptor> opened = host::PosixFileSystem::open_for_reading(path);
    if (opened.ok()) store_.opened(path);
    return opened;
}

host::Result<host::Descriptor> WebFileSystem::open_for_writing(const std::string& path, unsigned mode) {
    if (const host::Error error = refused(path)) return error;
    return host::PosixFileSystem::open_for_writing(path, mode);
}

// The temporary's number is not recorded, so closing it does not involve the store; a later link
// or rename passes the final path on.
host::Result<host::Descriptor> WebFileSystem::open_temporary(const std::string& target, unsigned mode) {
    if (const host::Error error = refused(target)) return error;
    return host::PosixFileSystem::open_temporary(target, mode);
}

host::Result<host::Descriptor> WebFileSystem::open_in_place(const std::string& path) {
    if (const host::Error error = refused(path)) return error;
    host::Result<host::Descriptor> opened = host::PosixFileSystem::open_in_place(path);
    // close receives only a number, so the path is noted here for it.
    if (opened.ok()) written_[opened.value().number()] = path;
    return opened;
}

// Both syncs succeed without doing anything: the store is told at link, close, rename and remove
// instead.
host::Done WebFileSystem::sync(const host::Descriptor&) { return {}; }

host::Done WebFileSystem::sync_directory(const std::string&) { return {}; }

host::Done WebFileSystem::link(const host::Descriptor& file, const std::string& path) {
    return kept(host::PosixFileSystem::link(file, path), path);
}

host::Done WebFileSystem::close(int number) {
    const host::Done closed = host::PosixFileSystem::close(number);
    const auto written = written_.find(number);
    if (written == written_.end()) return closed;
    // The path is copied because erasing the entry destroys it. The entry goes even when closing
    // failed, so that a later file given the same number is not mistaken for this one.
    const std::string path = written->second;
    written_.erase(written);
    return kept(closed, path);
}

host::Done WebFileSystem::rename(const std::string& from, const std::string& to) {
    // Two names change in a rename, so the store gets the new one and, as the second path, the old
    // one.
    return kept(host::PosixFileSystem::rename(from, to), to, from);
}

host::Done WebFileSystem::remove(const std::string& path) {
    return kept(host::PosixFileSystem::remove(path), path);
}

host::Result<std::vector<std::string>> WebFileSystem::list(const std::string& directory) {
    store_.refresh();
    return host::PosixFileSystem::list(directory);
}

}  // namespace backends::web
