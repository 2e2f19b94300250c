#include "host/safe_replace.h"

#include <atomic>
#include <cerrno>
#include <vector>

#include "host/host_paths.h"

namespace host {
namespace {

constexpr int max_symlinks = 40;
constexpr unsigned write_bits = 0222;
constexpr unsigned private_bits = 0600;
constexpr unsigned new_file_bits = 0666;  // less the umask

// The file a path finally names: symlinks are followed, a dangling one to
// the place it points at.
int follow_symlinks(HostFileSystem& host, std::string path, std::string& target, EntryStatus& status) {
    for (int hops = 0; hops <= max_symlinks; ++hops) {
        if (const int error = host.entry_status(path, status)) return error;
        if (status.kind != EntryStatus::Kind::symlink) {
            target = path;
            return 0;
        }
        std::string link;
        if (const int error = host.read_link(path, link)) return error;
        if (link.empty()) return ENOENT;
        path = link[0] == '/' ? link : join_host_path(host_directory_of(path), link);
    }
    return ELOOP;
}

int write_all(HostFileSystem& host, int handle, std::string_view bytes) {
    std::size_t put = 0;
    const int error = host.write(handle, bytes.data(), bytes.size(), put);
    return error != 0 ? error : put < bytes.size() ? ENOSPC : 0;
}

int read_all(HostFileSystem& host, const std::string& path, std::string& bytes) {
    bytes.clear();
    int handle = -1;
    if (const int error = host.open_for_reading(path, handle)) return error;
    std::vector<char> buffer(std::size_t{64} * 1024);
    for (;;) {
        std::size_t got = 0;
        if (const int error = host.read(handle, buffer.data(), buffer.size(), got)) {
            host.close(handle);
            return error;
        }
        if (got == 0) break;
        bytes.append(buffer.data(), got);
    }
    return host.close(handle);
}

bool no_unnamed_files(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

bool no_new_entry_allowed(int error) { return error == EACCES || error == EPERM; }

}  // namespace

int temporary_file_owner(std::string_view name) {
    if (name.substr(0, temporary_prefix.size()) != temporary_prefix) return 0;
    if (name.size() <= temporary_prefix.size() + temporary_suffix.size()) return 0;
    if (name.substr(name.size() - temporary_suffix.size()) != temporary_suffix) return 0;
    name.remove_prefix(temporary_prefix.size());
    name.remove_suffix(temporary_suffix.size());
    const auto dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size() || dash > 9) return 0;
    int owner = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i == dash) continue;
        if (c < '0' || c > '9') return 0;
        if (i < dash) owner = owner * 10 + (c - '0');
    }
    return owner;
}

int replace_file(HostFileSystem& host, const std::string& path, std::string_view bytes, int* directory_unflushed,
                 HostProcesses& processes) {
    Replacement replacement(host, processes);
    if (const int error = replacement.begin(path)) return error;
    if (const int error = replacement.append(bytes)) return error;
    const int error = replacement.commit();
    if (directory_unflushed) *directory_unflushed = replacement.directory_unflushed();
    return error;
}

int Replacement::begin(const std::string& path) {
    abandon();
    contents_.clear();
    directory_unflushed_ = 0;
    EntryStatus status;
    if (const int error = follow_symlinks(*host_, path, target_, status)) return error;
    directory_ = host_directory_of(target_);
    target_exists_ = status.kind != EntryStatus::Kind::missing;
    replaced_ = status;
    if (target_exists_) {
        if (status.kind == EntryStatus::Kind::directory) return EISDIR;
        if (status.kind != EntryStatus::Kind::file) return EACCES;
        // Checked on the bits as well, since a privileged user may write anything.
        if ((status.mode & write_bits) == 0) return EACCES;
        if (const int error = host_->may_write(target_)) return error;
    }
    remove_stale_temporaries();
    way_ = target_exists_ && status.links > 1 ? Way::in_place : Way::unnamed;
    if (way_ != Way::in_place) {
        const int error = open_temporary();
        if (error != 0 && !(target_exists_ && no_new_entry_allowed(error))) return error;
        if (error != 0) way_ = Way::in_place;
    }
    known_ = true;
    active_ = true;
    return 0;
}

int Replacement::append(std::string_view bytes) {
    if (!active_) return EBADF;
    if (way_ == Way::in_place) {
        contents_.append(bytes);
        return 0;
    }
    if (!known_) {
        if (const int error = restart()) return error;
    }
    if (const int error = write_all(*host_, handle_, bytes)) {
        // Part of the bytes may be on the disk: cut them off, or forget the file.
        if (host_->truncate(handle_, static_cast<long long>(contents_.size())) != 0) drop_temporary();
        return error;
    }
    contents_.append(bytes);
    return 0;
}

int Replacement::commit() {
    if (!active_) return EBADF;
    if (way_ == Way::in_place) {
        if (const int error = commit_in_place()) return error;
        active_ = false;
        return 0;
    }
    if (!known_) {
        if (const int error = restart()) return error;
    }
    if (const int error = put_in_place()) {
        drop_temporary();
        if (!naming_failed_) return error;
        // A host that cannot name an unnamed file (no /proc and no privilege
        // for the direct way): named temporary files from now on.
        naming_failed_ = false;
        way_ = Way::named;
        if (const int again = restart()) return again;
        if (const int again = put_in_place()) {
            drop_temporary();
            return again;
        }
    }
    // The new file is in place and what a reader finds: a failed flush of its
    // directory entry does not make the save undone, so it is only told.
    directory_unflushed_ = host_->sync_directory(directory_);
    active_ = false;
    return 0;
}

void Replacement::abandon() {
    drop_temporary();
    active_ = false;
}

// The bits a temporary file is made with. Replacing a file, the new contents
// are its owner's alone until they are complete and get the file's own bits
// just before they take its place; a new file is made as any other.
unsigned Replacement::creation_mode() const {
    return target_exists_ ? replaced_.mode & private_bits : new_file_bits;
}

// Unnamed where the file system has such files, else under our own name.
int Replacement::open_temporary() {
    if (way_ == Way::unnamed) {
        const int error = host_->open_temporary(target_, creation_mode(), handle_);
        if (error == 0) return 0;
        handle_ = -1;
        if (!no_unnamed_files(error)) return error;
        way_ = Way::named;
    }
    // The name is easy to guess: whatever already stands there is left
    // alone and the next name is tried.
    constexpr int names_to_try = 100;
    int error = EEXIST;
    for (int tries = 0; tries < names_to_try && error == EEXIST; ++tries) {
        const std::string name = new_temporary_name();
        error = host_->open_for_writing(name, creation_mode(), handle_);
        if (error == 0) temporary_name_ = name;
    }
    if (error != 0) handle_ = -1;
    return error;
}

// A fresh temporary file with the whole contents, when the old one's state is not known.
int Replacement::restart() {
    drop_temporary();
    if (const int error = open_temporary()) return error;
    if (const int error = write_all(*host_, handle_, contents_)) {
        drop_temporary();
        return error;
    }
    known_ = true;
    return 0;
}

void Replacement::drop_temporary() {
    if (handle_ >= 0) host_->close(handle_);
    handle_ = -1;
    if (!temporary_name_.empty()) host_->remove(temporary_name_);
    temporary_name_.clear();
    known_ = false;
}

// Flushed, given the replaced file's owner and mode, then renamed over it.
// An unnamed file gets a name only now: the target's, or (when one exists)
// a temporary one that the rename replaces it with.
int Replacement::put_in_place() {
    if (const int error = host_->sync(handle_)) return error;
    if (target_exists_) {
        const int owned = host_->set_owner(handle_, replaced_.owner, replaced_.group);
        if (owned != 0 && owned != EPERM) return owned;
        if (const int error = host_->set_mode(handle_, replaced_.mode)) return error;
    }
    if (way_ == Way::unnamed) {
        if (!target_exists_) {
            const int error = host_->link(handle_, target_);
            if (error != EEXIST) {
                naming_failed_ = error != 0;
                if (error != 0) return error;
                const int closed = host_->close(handle_);
                handle_ = -1;
                return closed;
            }
        }
        const std::string name = new_temporary_name();
        const int error = host_->link(handle_, name);
        naming_failed_ = error != 0;
        if (error != 0) return error;
        temporary_name_ = name;
    }
    const int closed = host_->close(handle_);
    handle_ = -1;
    if (closed != 0) return closed;
    if (const int error = host_->rename(temporary_name_, target_)) return error;
    temporary_name_.clear();
    return 0;
}

// Overwrites the file itself; on a failure the old contents are written back.
//
// Other links may be read by any program at any moment, so what counts is
// the bytes the file holds after each system call, a kill being possible
// before any of them. Each call here either happens whole or not at all for
// a kill; the file changes only by the one write of the new contents from
// its start and the one truncation after it. With the old contents O
// (length a) and the new N (length b):
//
//  - b >= a: the write turns O into N in one step; the truncation changes
//    nothing. Old or new, always.
//  - b < a and N is the start of O: the write changes nothing, the
//    truncation turns O into N. Old or new, always.
//  - b < a otherwise: no order of calls can do it. A file's bytes change by
//    a write (which cannot shorten it) or a truncation (which can only cut
//    the end off), never both in one call, so one step must lie between O
//    and N. Writing first, that state is N followed by the end of O, which
//    the SPT reader (it reads only the cells its header announces) and PNG
//    readers (they end at IEND) still read as the new contents; truncating
//    first would leave a start of O that reads as nothing at all.
//
// Room for the longer contents is reserved before anything is written, so
// that a full disk cannot stop the write partway. A power cut, and a kill
// arriving while a write of more than one page is under way, may still
// leave a mixture: the kernel writes a file page by page and may stop
// between pages, and the disk may keep any of the pages it was given.
int Replacement::commit_in_place() {
    std::string old;
    if (const int error = read_all(*host_, target_, old)) return error;
    bool touched = false;
    const int error = write_in_place(contents_, touched);
    if (touched) write_in_place(old, touched);
    return error;
}

// touched: whether the file may have changed, set only on a failure.
int Replacement::write_in_place(std::string_view bytes, bool& touched) {
    int handle = -1;
    if (const int error = host_->open_in_place(target_, handle)) return error;
    const auto size = static_cast<long long>(bytes.size());
    int error = host_->reserve(handle, size);
    touched = error == 0;
    if (error == 0) error = write_all(*host_, handle, bytes);
    if (error == 0) error = host_->truncate(handle, size);
    if (error == 0) error = host_->sync(handle);
    const int closed = host_->close(handle);
    if (error == 0) error = closed;
    touched = touched && error != 0;
    return error;
}

// Leftovers of saves cut short by a crash or a power cut. Only what is
// certainly one of ours goes: a plain file of our name pattern, owned by our
// user, whose process is not running and which was last changed before the
// system started: whatever process made it has surely ended, even one this
// process cannot see (another PID namespace), whose id may be anyone's by
// now. A fresh leftover of a killed save stays, and no one else's file is
// touched.
void Replacement::remove_stale_temporaries() {
    std::vector<std::string> names;
    if (host_->list(directory_, names) != 0) return;
    const int self = processes_->process_id();
    const unsigned user = processes_->user_id();
    const long long started = processes_->boot_time();
    for (const std::string& name : names) {
        const int owner = temporary_file_owner(name);
        if (owner == 0 || owner == self || processes_->process_running(owner)) continue;
        const std::string path = join_host_path(directory_, name);
        EntryStatus status;
        if (host_->entry_status(path, status) != 0 || status.kind != EntryStatus::Kind::file) continue;
        if (status.owner != user || status.modified >= started) continue;
        host_->remove(path);
    }
}

std::string Replacement::new_temporary_name() {
    static std::atomic<unsigned> serial{0};
    return join_host_path(directory_, std::string(temporary_prefix) + std::to_string(processes_->process_id()) +
                                          "-" + std::to_string(++serial) + std::string(temporary_suffix));
}

}  // namespace host
