/*
 * Carries out the host file calls through POSIX, handing back 0 or an errno value and the results
 * through reference parameters. Read and write repeat a call that a signal interrupted, so callers
 * do not meet EINTR from them.
 */
#include "console/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace console {

int PosixFileSystem::open_for_reading(const std::string& path, int& handle) {
    handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return handle < 0 ? errno : 0;
}

int PosixFileSystem::open_for_writing(const std::string& path, int& handle) {
    // The umask narrows mode 0666 for a new file; O_CLOEXEC keeps the handle out of programs
    // started by exec.
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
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
    // The system may take fewer bytes than offered: if 6 of 10 go out, the next round offers 4
    // from data + 6. On an error put holds what was already written.
    while (put < size) {
        const ssize_t n = ::write(handle, data + put, size - put);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // No progress and no error would loop forever, so it is told as a full disk.
        if (n == 0) return ENOSPC;
        put += static_cast<std::size_t>(n);
    }
    return 0;
}

int PosixFileSystem::truncate(int handle, long long size) {
    if (::ftruncate(handle, static_cast<off_t>(size)) != 0) return errno;
    // ftruncate leaves the file offset alone; without the seek, the next write after cutting from
    // 106 to 100 bytes would start at 106 and leave a gap of zeros.
    return ::lseek(handle, static_cast<off_t>(size), SEEK_SET) < 0 ? errno : 0;
}

int PosixFileSystem::close(int handle) {
    // fsync first, so that a full disk shows up before the file replaces its target.
    const int synced = ::fsync(handle) == 0 ? 0 : errno;
    // Closed even when fsync failed, so the handle is not leaked.
    const int closed = ::close(handle) == 0 ? 0 : errno;
    // EINVAL and EROFS mean the handle does not support syncing, not that data was lost.
    if (synced != 0 && synced != EINVAL && synced != EROFS) return synced;
    return closed;
}

int PosixFileSystem::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::may_write(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

int PosixFileSystem::stat(const std::string& path, EntryKind& kind) {
    struct ::stat info {};
    // Follows symlinks, so a link leading nowhere counts as missing.
    if (::stat(path.c_str(), &info) != 0) {
        kind = EntryKind::missing;
        return errno == ENOENT ? 0 : errno;
    }
    kind = S_ISDIR(info.st_mode) ? EntryKind::directory
           : S_ISREG(info.st_mode) ? EntryKind::file
                                   : EntryKind::other;
    return 0;
}

int PosixFileSystem::list(const std::string& directory, std::vector<std::string>& names) {
    // Cleared first, so a failed opendir leaves an empty list; on success "." and ".." are
    // included, in no set order.
    names.clear();
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return errno;
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return 0;
}

std::string PosixFileSystem::working_directory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string("/");
}

}  // namespace console
