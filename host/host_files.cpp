#include "host/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "host/host_paths.h"

namespace host {

int PosixFileSystem::open_for_reading(const std::string& path, int& handle) {
    handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return handle < 0 ? errno : 0;
}

int PosixFileSystem::open_for_writing(const std::string& path, unsigned mode, int& handle) {
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    return handle < 0 ? errno : 0;
}

int PosixFileSystem::open_temporary(const std::string& target, unsigned mode, int& handle) {
    handle =
        ::open(host_directory_of(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
    return handle < 0 ? errno : 0;
}

int PosixFileSystem::open_in_place(const std::string& path, int& handle) {
    handle = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    return handle < 0 ? errno : 0;
}

int PosixFileSystem::read(int handle, char* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    for (;;) {
        const ssize_t n = ::read(handle, buffer, size);
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR) return errno;
    }
}

int PosixFileSystem::write(int handle, const char* data, std::size_t size, std::size_t& put) {
    put = 0;
    while (put < size) {
        const ssize_t n = ::write(handle, data + put, size - put);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        put += static_cast<std::size_t>(n);
    }
    return 0;
}

int PosixFileSystem::truncate(int handle, long long size) {
    if (::ftruncate(handle, static_cast<off_t>(size)) != 0) return errno;
    return ::lseek(handle, static_cast<off_t>(size), SEEK_SET) < 0 ? errno : 0;
}

int PosixFileSystem::reserve(int handle, long long size) {
#if defined(__linux__) && defined(FALLOC_FL_KEEP_SIZE)
    if (size <= 0 || ::fallocate(handle, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL || errno == ENODEV ? 0 : errno;
#else
    (void)handle;
    (void)size;
    return 0;
#endif
}

int PosixFileSystem::sync(int handle) {
    // EINVAL: a file that cannot be synchronised (not a disk file) has nothing to flush.
    return ::fsync(handle) == 0 || errno == EINVAL ? 0 : errno;
}

int PosixFileSystem::set_mode(int handle, unsigned mode) {
    return ::fchmod(handle, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
}

int PosixFileSystem::set_owner(int handle, unsigned owner, unsigned group) {
    return ::fchown(handle, static_cast<uid_t>(owner), static_cast<gid_t>(group)) == 0 ? 0 : errno;
}

int PosixFileSystem::link(int handle, const std::string& path) {
    // Through /proc, which needs no privilege; AT_EMPTY_PATH where /proc is missing.
    const std::string self = "/proc/self/fd/" + std::to_string(handle);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != ENOENT) return errno;
    return ::linkat(handle, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

int PosixFileSystem::close(int handle) {
    // The descriptor is released even when close reports an error; never retry it.
    return ::close(handle) == 0 ? 0 : errno;
}

int PosixFileSystem::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::remove(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int PosixFileSystem::may_write(const std::string& path) { return ::access(path.c_str(), W_OK) == 0 ? 0 : errno; }

int PosixFileSystem::stat(const std::string& path, EntryKind& kind) {
    struct ::stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        kind = EntryKind::missing;
        return errno == ENOENT ? 0 : errno;
    }
    kind = S_ISDIR(info.st_mode)   ? EntryKind::directory
           : S_ISREG(info.st_mode) ? EntryKind::file
                                   : EntryKind::other;
    return 0;
}

int PosixFileSystem::entry_status(const std::string& path, EntryStatus& status) {
    status = EntryStatus{};
    struct ::stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
    using Kind = EntryStatus::Kind;
    status.kind = S_ISREG(info.st_mode)   ? Kind::file
                  : S_ISDIR(info.st_mode) ? Kind::directory
                  : S_ISLNK(info.st_mode) ? Kind::symlink
                                          : Kind::other;
    status.mode = static_cast<unsigned>(info.st_mode & 07777);
    status.owner = static_cast<unsigned>(info.st_uid);
    status.group = static_cast<unsigned>(info.st_gid);
    status.links = static_cast<unsigned>(info.st_nlink);
    status.modified = static_cast<long long>(info.st_mtime);
    return 0;
}

int PosixFileSystem::read_link(const std::string& path, std::string& target) {
    target.clear();
    std::string buffer(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) >= buffer.size()) return ENAMETOOLONG;
    target.assign(buffer.data(), static_cast<std::size_t>(n));
    return 0;
}

int PosixFileSystem::sync_directory(const std::string& directory) {
    const int handle = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return errno;
    const int synced = ::fsync(handle) == 0 || errno == EINVAL ? 0 : errno;
    ::close(handle);
    return synced;
}

int PosixFileSystem::list(const std::string& directory, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return errno;
    // readdir says the end and a failure both with a null entry; only errno
    // tells them apart.
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    if (error != 0) names.clear();
    return error;
}

std::string PosixFileSystem::working_directory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string("/");
}

}  // namespace host
