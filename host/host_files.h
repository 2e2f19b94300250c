#pragma once
// The host calls the file operations rest on. Each call returns 0 or the
// host's errno value, so a test can put a faulty file system in between
// (a read-only file, a full disk, a missing medium, a short read).

#include <cstddef>
#include <string>
#include <vector>

namespace host {

enum class EntryKind { missing, file, directory, other };

// What stands at a path itself, a symbolic link not followed.
struct EntryStatus {
    enum class Kind { missing, file, directory, symlink, other } kind = Kind::missing;
    unsigned mode = 0;  // permission bits (07777)
    unsigned owner = 0;
    unsigned group = 0;
    unsigned links = 0;
    long long modified = 0;  // the last change of the contents, seconds since 1970
};

class HostFileSystem {
public:
    virtual ~HostFileSystem() = default;

    virtual int open_for_reading(const std::string& path, int& handle) = 0;
    // Creates a new file with the permission bits mode (less the umask):
    // EEXIST when anything stands at the path, a symlink included, so that
    // nothing already there is written through.
    virtual int open_for_writing(const std::string& path, unsigned mode, int& handle) = 0;
    // An unnamed new file in the directory of target (target itself is not
    // touched), created as open_for_writing creates one; EOPNOTSUPP or
    // EISDIR where the file system has no such files.
    virtual int open_temporary(const std::string& target, unsigned mode, int& handle) = 0;
    // An existing file for reading and writing, its contents kept.
    virtual int open_in_place(const std::string& path, int& handle) = 0;
    // got < size with result 0 means the end of the file.
    virtual int read(int handle, char* buffer, std::size_t size, std::size_t& got) = 0;
    virtual int write(int handle, const char* data, std::size_t size, std::size_t& put) = 0;
    // Cuts the file to size and moves the position there.
    virtual int truncate(int handle, long long size) = 0;
    // Room on the disk for the first size bytes of the file, its contents and
    // size unchanged; 0 as well where the file system cannot reserve room.
    virtual int reserve(int handle, long long size) = 0;
    virtual int sync(int handle) = 0;  // the file's data on the disk
    virtual int set_mode(int handle, unsigned mode) = 0;
    virtual int set_owner(int handle, unsigned owner, unsigned group) = 0;
    // Gives the unnamed file of open_temporary the name path (which must not exist).
    virtual int link(int handle, const std::string& path) = 0;
    // The handle is released whatever the result.
    virtual int close(int handle) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int remove(const std::string& path) = 0;
    virtual int may_write(const std::string& path) = 0;  // 0 when an existing file may be written
    // missing (with 0) when nothing stands at the path.
    virtual int stat(const std::string& path, EntryKind& kind) = 0;
    virtual int entry_status(const std::string& path, EntryStatus& status) = 0;
    virtual int read_link(const std::string& path, std::string& target) = 0;
    virtual int sync_directory(const std::string& directory) = 0;
    virtual int list(const std::string& directory, std::vector<std::string>& names) = 0;
    virtual std::string working_directory() = 0;
};

// The real file system through POSIX calls.
class PosixFileSystem : public HostFileSystem {
public:
    int open_for_reading(const std::string& path, int& handle) override;
    int open_for_writing(const std::string& path, unsigned mode, int& handle) override;
    int open_temporary(const std::string& target, unsigned mode, int& handle) override;
    int open_in_place(const std::string& path, int& handle) override;
    int read(int handle, char* buffer, std::size_t size, std::size_t& got) override;
    int write(int handle, const char* data, std::size_t size, std::size_t& put) override;
    int truncate(int handle, long long size) override;
    int reserve(int handle, long long size) override;
    int sync(int handle) override;
    int set_mode(int handle, unsigned mode) override;
    int set_owner(int handle, unsigned owner, unsigned group) override;
    int link(int handle, const std::string& path) override;
    int close(int handle) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    int may_write(const std::string& path) override;
    int stat(const std::string& path, EntryKind& kind) override;
    int entry_status(const std::string& path, EntryStatus& status) override;
    int read_link(const std::string& path, std::string& target) override;
    int sync_directory(const std::string& directory) override;
    int list(const std::string& directory, std::vector<std::string>& names) override;
    std::string working_directory() override;
};

}  // namespace host
