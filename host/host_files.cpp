/*
 * Carries out the file system operations with POSIX calls and returns either their value or the
 * errno of the failure. Opened files come back in a Descriptor that closes through this same
 * object. errno is read straight after the failing call, before another call can change it. A few
 * outcomes that the host reports as errors count as success here, such as a missing entry in the
 * status calls or a file that cannot be synchronised.
 */
#include "host/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "host/host_paths.h"

namespace host {
namespace {

// The result of a POSIX call that returns -1 and sets errno when it fails.
Done done_unless(int returned) { return returned == -1 ? Done(Error{errno}) : Done(); }

EntryStatus entry_of(const struct ::stat& info) {
    EntryStatus status;
    status.kind = S_ISREG(info.st_mode)   ? EntryKind::file
                  : S_ISDIR(info.st_mode) ? EntryKind::directory
                  : S_ISLNK(info.st_mode) ? EntryKind::symlink
                                          : EntryKind::other;
    // Keeps the permission, set-ID and sticky bits and drops the file type: 0100644 becomes 0644.
    status.mode = static_cast<unsigned>(info.st_mode & 07777);
    status.owner = static_cast<unsigned>(info.st_uid);
    status.group = static_cast<unsigned>(info.st_gid);
    status.links = static_cast<unsigned>(info.st_nlink);
    status.modified = static_cast<long long>(info.st_mtime);
    status.size = static_cast<long long>(info.st_size);
    return status;
}

// Nothing at the path is no failure: the entry is missing.
Result<EntryStatus> status_of(int returned, const struct ::stat& info) {
    if (returned == 0) return entry_of(info);
    // Only ENOENT counts as missing; a path that runs through a plain file gives ENOTDIR and stays
    // an error.
    if (errno == ENOENT) return EntryStatus{};
    return Error{errno};
}

}  // namespace

// Not blocking, so that a FIFO (or a device) put where a file was expected
// opens at once; reads of a plain file are not changed by it.
Result<Descriptor> PosixFileSystem::open_for_reading(const std::string& path) {
    const int number = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (number < 0) return Error{errno};
    return Descriptor(*this, number);
}

Result<Descriptor> PosixFileSystem::open_for_writing(const std::string& path, unsigned mode) {
    // O_EXCL refuses a path that already exists, even as a dangling symbolic link, so no existing
    // file is opened or overwritten. The umask may take bits out of mode.
    const int number = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (number < 0) return Error{errno};
    return Descriptor(*this, number);
}

Result<Descriptor> PosixFileSystem::open_temporary(const std::string& target, unsigned mode) {
    // The file has no name and vanishes on closing unless link gives it one. It is made in the
    // target's directory because a hard link cannot cross file systems. O_EXCL must stay out of
    // these flags: with it the file could not be linked.
    const int number =
        ::open(host_directory_of(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
    if (number < 0) return Error{errno};
    return Descriptor(*this, number);
}

Result<Descriptor> PosixFileSystem::open_in_place(const std::string& path) {
    // Neither creates nor truncates, so the old contents stay until the caller changes them.
    const int number = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (number < 0) return Error{errno};
    return Descriptor(*this, number);
}

Result<std::size_t> PosixFileSystem::read(const Descriptor& file, char* buffer, std::size_t size) {
    for (;;) {
        // May return fewer bytes than asked for; 0 means the end of the file. A call interrupted
        // by a signal is simply repeated.
        const ssize_t n = ::read(file.number(), buffer, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) return Error{errno};
    }
}

Done PosixFileSystem::write(const Descriptor& file, std::string_view bytes) {
    std::size_t put = 0;
    while (put < bytes.size()) {
        // write may take only part of the bytes: if 4 of 10 go out, the next call starts at offset
        // 4 with 6 left.
        const ssize_t n = ::write(file.number(), bytes.data() + put, bytes.size() - put);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Error{errno};
        }
        // With bytes still to write, a return of 0 would keep the loop going for ever, so it is
        // reported as a full disk.
        if (n == 0) return Error{ENOSPC};
        put += static_cast<std::size_t>(n);
    }
    return {};
}

Done PosixFileSystem::truncate(const Descriptor& file, long long size) {
    if (const Error error = done_unless(::ftruncate(file.number(), static_cast<off_t>(size))).error())
        return error;
    // ftruncate leaves the file offset where it was. Without the seek, a file cut from 100 bytes
    // to 0 would get its next byte at offset 100, behind a gap of zeros.
    return ::lseek(file.number(), static_cast<off_t>(size), SEEK_SET) < 0 ? Done(Error{errno}) : Done();
}

Done PosixFileSystem::reserve(const Descriptor& file, long long size) {
#if defined(__linux__) && defined(FALLOC_FL_KEEP_SIZE)
    // KEEP_SIZE sets blocks aside without changing the file's length. A size of 0 or less is
    // answered here, since fallocate would refuse it.
    if (size <= 0 || ::fallocate(file.number(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return {};
    // These codes mean that reserving is not supported here, which need not stop the caller from
    // writing. Others, such as ENOSPC, are passed on.
    return errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL || errno == ENODEV ? Done()
                                                                                        : Done(Error{errno});
#else
    (void)file;
    (void)size;
    return {};
#endif
}

Done PosixFileSystem::sync(const Descriptor& file) {
    // EINVAL: a file that cannot be synchronised (not a disk file) has nothing to flush.
    return ::fsync(file.number()) == 0 || errno == EINVAL ? Done() : Done(Error{errno});
}

Done PosixFileSystem::set_mode(const Descriptor& file, unsigned mode) {
    return done_unless(::fchmod(file.number(), static_cast<mode_t>(mode)));
}

// A change of owner may clear the set-ID bits, so a caller that sets both calls set_mode after
// this.
Done PosixFileSystem::set_owner(const Descriptor& file, unsigned owner, unsigned group) {
    return done_unless(::fchown(file.number(), static_cast<uid_t>(owner), static_cast<gid_t>(group)));
}

Done PosixFileSystem::link(const Descriptor& file, const std::string& path) {
    // Through /proc, which needs no privilege; AT_EMPTY_PATH where /proc is missing.
    const std::string self = "/proc/self/fd/" + std::to_string(file.number());
    // AT_SYMLINK_FOLLOW links the open file itself, not the symbolic link in /proc that stands for
    // it. An existing path is not replaced but gives EEXIST.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return {};
    // ENOENT can also come from a missing directory in path; the second call then fails as well
    // and its error is the one returned.
    if (errno != ENOENT) return Error{errno};
    return done_unless(::linkat(file.number(), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH));
}

Done PosixFileSystem::lock(const Descriptor& file) {
    // With LOCK_NB a lock held elsewhere gives EWOULDBLOCK at once instead of waiting. The lock
    // goes when the last descriptor of this open file is closed.
    return done_unless(::flock(file.number(), LOCK_EX | LOCK_NB));
}

Done PosixFileSystem::close(int number) {
    // The descriptor is released even when close reports an error; never retry it.
    return done_unless(::close(number));
}

Done PosixFileSystem::rename(const std::string& from, const std::string& to) {
    // Replaces an existing file at the new path in one step; between two file systems it fails
    // with EXDEV.
    return done_unless(::rename(from.c_str(), to.c_str()));
}

Done PosixFileSystem::remove(const std::string& path) { return done_unless(::unlink(path.c_str())); }

// access judges by the real user and group, not the effective ones.
Done PosixFileSystem::may_write(const std::string& path) { return done_unless(::access(path.c_str(), W_OK)); }

Result<EntryStatus> PosixFileSystem::stat(const std::string& path) {
    struct ::stat info {};
    return status_of(::stat(path.c_str(), &info), info);
}

Result<EntryStatus> PosixFileSystem::entry_status(const std::string& path) {
    struct ::stat info {};
    // lstat describes a symbolic link itself, where stat follows it and finds a dangling one
    // missing.
    return status_of(::lstat(path.c_str(), &info), info);
}

Result<EntryStatus> PosixFileSystem::file_status(const Descriptor& file) {
    struct ::stat info {};
    if (::fstat(file.number(), &info) != 0) return Error{errno};
    return entry_of(info);
}

Result<std::string> PosixFileSystem::read_link(const std::string& path) {
    std::string buffer(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return Error{errno};
    // readlink cuts a long target without saying so, so a completely filled buffer is refused as
    // possibly incomplete.
    if (static_cast<std::size_t>(n) >= buffer.size()) return Error{ENAMETOOLONG};
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
}

Done PosixFileSystem::sync_directory(const std::string& directory) {
    const int number = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (number < 0) return Error{errno};
    // The result is settled before the close below, which may change errno.
    const Done synced = ::fsync(number) == 0 || errno == EINVAL ? Done() : Done(Error{errno});
    ::close(number);
    return synced;
}

Result<std::vector<std::string>> PosixFileSystem::list(const std::string& directory) {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return Error{errno};
    // readdir says the end and a failure both with a null entry; only errno
    // tells them apart.
    std::vector<std::string> names;
    int error = 0;
    for (;;) {
        // readdir leaves errno alone at the end of the directory, so a value left from an earlier
        // call would pass for a failure.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        // The names come in the directory's own order, with "." and ".." among them where the host
        // lists them.
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    if (error != 0) return Error{error};
    return names;
}

Result<std::string> PosixFileSystem::working_directory() {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr) return Error{errno};
    return std::string(buffer);
}

}  // namespace host
