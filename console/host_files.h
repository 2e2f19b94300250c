#pragma once
// The host calls the file operations rest on. Each call returns 0 or the
// host's errno value, so a test can put a faulty file system in between
// (a read-only file, a full disk, a missing medium, a short read).

#include <cstddef>
#include <string>
#include <vector>

namespace console {

enum class EntryKind { missing, file, directory, other };

class HostFileSystem {
public:
    virtual ~HostFileSystem() = default;

    virtual int open_for_reading(const std::string& path, int& handle) = 0;
    // Creates or empties the file.
    virtual int open_for_writing(const std::string& path, int& handle) = 0;
    // got < size with result 0 means the end of the file.
    virtual int read(int handle, char* buffer, std::size_t size, std::size_t& got) = 0;
    virtual int write(int handle, const char* data, std::size_t size, std::size_t& put) = 0;
    virtual int truncate(int handle, long long size) = 0;
    virtual int close(int handle) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int remove(const std::string& path) = 0;
    virtual int may_write(const std::string& path) = 0;   // 0 when an existing file may be written
    // missing (with 0) when nothing stands at the path.
    virtual int stat(const std::string& path, EntryKind& kind) = 0;
    virtual int list(const std::string& directory, std::vector<std::string>& names) = 0;
    virtual std::string working_directory() = 0;
};

// The real file system through POSIX calls.
class PosixFileSystem : public HostFileSystem {
public:
    int open_for_reading(const std::string& path, int& handle) override;
    int open_for_writing(const std::string& path, int& handle) override;
    int read(int handle, char* buffer, std::size_t size, std::size_t& got) override;
    int write(int handle, const char* data, std::size_t size, std::size_t& put) override;
    int truncate(int handle, long long size) override;
    int close(int handle) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    int may_write(const std::string& path) override;
    int stat(const std::string& path, EntryKind& kind) override;
    int list(const std::string& directory, std::vector<std::string>& names) override;
    std::string working_directory() override;
};

}  // namespace console
