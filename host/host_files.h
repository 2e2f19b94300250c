#pragma once
// The host calls the file operations rest on. Each call gives its result or
// the host's errno value (host/result.h), so a test can put a faulty file
// system in between (a read-only file, a full disk, a missing medium, a
// short read). An open file is a Descriptor, which closes itself.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/descriptor.h"
#include "host/result.h"

namespace host {

enum class EntryKind { missing, file, directory, symlink, other };

// What stands at a path: missing (and nothing else set) when nothing does.
struct EntryStatus {
    EntryKind kind = EntryKind::missing;
    unsigned mode = 0;  // permission bits (07777)
    unsigned owner = 0;
    unsigned group = 0;
    unsigned links = 0;
    long long modified = 0;  // the last change of the contents, seconds since 1970
    long long size = 0;      // in bytes
};

class HostFileSystem {
public:
    virtual ~HostFileSystem() = default;

    virtual Result<Descriptor> open_for_reading(const std::string& path) = 0;
    // Creates a new file with the permission bits mode (less the umask):
    // EEXIST when anything stands at the path, a symlink included, so that
    // nothing already there is written through.
    virtual Result<Descriptor> open_for_writing(const std::string& path, unsigned mode) = 0;
    // An unnamed new file in the directory of target (target itself is not
    // touched), created as open_for_writing creates one; EOPNOTSUPP or
    // EISDIR where the file system has no such files.
    virtual Result<Descriptor> open_temporary(const std::string& target, unsigned mode) = 0;
    // An existing file for reading and writing, its contents kept.
    virtual Result<Descriptor> open_in_place(const std::string& path) = 0;
    // What one read gave: fewer bytes than size, and 0 at the end of the file.
    virtual Result<std::size_t> read(const Descriptor& file, char* buffer, std::size_t size) = 0;
    // All of bytes, or the failure (ENOSPC when the disk took fewer); part
    // of them may be in the file then.
    virtual Done write(const Descriptor& file, std::string_view bytes) = 0;
    // Cuts the file to size and moves the position there.
    virtual Done truncate(const Descriptor& file, long long size) = 0;
    // Room on the disk for the first size bytes of the file, its contents and
    // size unchanged; done as well where the file system cannot reserve room.
    virtual Done reserve(const Descriptor& file, long long size) = 0;
    virtual Done sync(const Descriptor& file) = 0;  // the file's data on the disk
    virtual Done set_mode(const Descriptor& file, unsigned mode) = 0;
    virtual Done set_owner(const Descriptor& file, unsigned owner, unsigned group) = 0;
    // Gives the unnamed file of open_temporary the name path (which must not exist).
    virtual Done link(const Descriptor& file, const std::string& path) = 0;
    // Holds the file's lock until it is closed; EWOULDBLOCK while another
    // opening of the file holds it, in any process.
    virtual Done lock(const Descriptor& file) = 0;
    virtual Done rename(const std::string& from, const std::string& to) = 0;
    virtual Done remove(const std::string& path) = 0;
    virtual Done may_write(const std::string& path) = 0;  // done when an existing file may be written
    // What the path leads to, symlinks followed (so never a symlink).
    virtual Result<EntryStatus> stat(const std::string& path) = 0;
    // What stands at the path itself, a symlink not followed.
    virtual Result<EntryStatus> entry_status(const std::string& path) = 0;
    // What an open file is.
    virtual Result<EntryStatus> file_status(const Descriptor& file) = 0;
    virtual Result<std::string> read_link(const std::string& path) = 0;
    virtual Done sync_directory(const std::string& directory) = 0;
    virtual Result<std::vector<std::string>> list(const std::string& directory) = 0;
    virtual Result<std::string> working_directory() = 0;

protected:
    friend class Descriptor;
    // Releases the file whatever the result; only its Descriptor calls this.
    virtual Done close(int number) = 0;
};

// The real file system through POSIX calls.
class PosixFileSystem : public HostFileSystem {
public:
    Result<Descriptor> open_for_reading(const std::string& path) override;
    Result<Descriptor> open_for_writing(const std::string& path, unsigned mode) override;
    Result<Descriptor> open_temporary(const std::string& target, unsigned mode) override;
    Result<Descriptor> open_in_place(const std::string& path) override;
    Result<std::size_t> read(const Descriptor& file, char* buffer, std::size_t size) override;
    Done write(const Descriptor& file, std::string_view bytes) override;
    Done truncate(const Descriptor& file, long long size) override;
    Done reserve(const Descriptor& file, long long size) override;
    Done sync(const Descriptor& file) override;
    Done set_mode(const Descriptor& file, unsigned mode) override;
    Done set_owner(const Descriptor& file, unsigned owner, unsigned group) override;
    Done link(const Descriptor& file, const std::string& path) override;
    Done lock(const Descriptor& file) override;
    Done rename(const std::string& from, const std::string& to) override;
    Done remove(const std::string& path) override;
    Done may_write(const std::string& path) override;
    Result<EntryStatus> stat(const std::string& path) override;
    Result<EntryStatus> entry_status(const std::string& path) override;
    Result<EntryStatus> file_status(const Descriptor& file) override;
    Result<std::string> read_link(const std::string& path) override;
    Done sync_directory(const std::string& directory) override;
    Result<std::vector<std::string>> list(const std::string& directory) override;
    Result<std::string> working_directory() override;

protected:
    Done close(int number) override;
};

}  // namespace host
