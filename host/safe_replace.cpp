#include "host/safe_replace.h"

#include <atomic>
#include <cerrno>
#include <optional>
#include <vector>

#include "host/host_paths.h"

namespace host {
namespace {

constexpr int max_symlinks = 40;
constexpr unsigned write_bits = 0222;
constexpr unsigned private_bits = 0600;
constexpr unsigned new_file_bits = 0666;           // less the umask
constexpr unsigned shared_directory_bits = 01002;  // sticky and world-writable
constexpr std::size_t read_block = std::size_t{64} * 1024;
constexpr std::size_t restore_limit = std::size_t{1024} * 1024;

// The file a path finally names: symlinks are followed, a dangling one to
// the place it points at.
struct Followed {
    std::string target;
    EntryStatus status;
};

// Whether the kernel would follow the symlink at path, of that status, for
// user (see HostProcesses::symlinks_protected): the links resolved here
// must not get past the rule the kernel applies to those it resolves.
Result<bool> may_follow(HostFileSystem& host, const std::string& path, const EntryStatus& link, unsigned user) {
    if (link.owner == user) return true;
    const Result<EntryStatus> directory = host.stat(host_directory_of(path));
    if (!directory.ok()) return directory.error();
    const bool shared = (directory.value().mode & shared_directory_bits) == shared_directory_bits;
    return !shared || directory.value().owner == link.owner;
}

// protected_for: the user for whom the kernel's rule applies, none when off.
Result<Followed> follow_symlinks(HostFileSystem& host, std::string path, std::optional<unsigned> protected_for) {
    for (int hops = 0; hops <= max_symlinks; ++hops) {
        Result<EntryStatus> status = host.entry_status(path);
        if (!status.ok()) return status.error();
        if (status.value().kind != EntryKind::symlink) return Followed{path, status.value()};
        if (protected_for) {
            const Result<bool> allowed = may_follow(host, path, status.value(), *protected_for);
            if (!allowed.ok()) return allowed.error();
            if (!allowed.value()) return Error{EACCES};
        }
        const Result<std::string> link = host.read_link(path);
        if (!link.ok()) return link.error();
        if (link.value().empty()) return Error{ENOENT};
        path = link.value()[0] == '/' ? link.value() : join_host_path(host_directory_of(path), link.value());
    }
    return Error{ELOOP};
}

// What a restore of a file written in place needs: the old bytes that the
// new contents (count bytes) overwrite, and the old end that cutting the
// file to the new length removes, so that the whole old file can be put
// back. An old end longer than restore_limit is not held: then only the
// start is, and whole is false.
struct Overwritten {
    std::string bytes;
    bool whole = false;
};

Result<Overwritten> read_overwritten(HostFileSystem& host, const std::string& path, std::size_t count) {
    Result<Descriptor> file = host.open_for_reading(path);
    if (!file.ok()) return file.error();
    Overwritten old;
    std::vector<char> buffer(read_block);
    while (old.bytes.size() <= count + restore_limit) {
        const Result<std::size_t> got = host.read(file.value(), buffer.data(), buffer.size());
        if (!got.ok()) return got.error();
        if (got.value() == 0) {
            old.whole = true;
            break;
        }
        old.bytes.append(buffer.data(), got.value());
    }
    if (!old.whole) old.bytes.resize(count);
    if (const Error error = file.value().close().error()) return error;
    return old;
}

bool no_unnamed_files(Error error) {
    const int e = error.number;
    return e == EOPNOTSUPP || e == EISDIR || e == EINVAL || e == ENOSYS;
}

bool no_new_entry_allowed(Error error) { return error.number == EACCES || error.number == EPERM; }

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

Result<Saved> replace_file(HostFileSystem& host, const std::string& path, std::string_view bytes,
                           HostProcesses& processes) {
    Replacement replacement(host, processes);
    if (const Error error = replacement.begin(path).error()) return error;
    if (const Error error = replacement.append(bytes).error()) return error;
    return replacement.commit();
}

Done Replacement::begin(const std::string& path) {
    abandon();
    contents_.clear();
    const std::optional<unsigned> protected_for =
        processes_->symlinks_protected() ? std::optional<unsigned>(processes_->user_id()) : std::nullopt;
    Result<Followed> followed = follow_symlinks(*host_, path, protected_for);
    if (!followed.ok()) return followed.error();
    target_ = followed.value().target;
    const EntryStatus& status = followed.value().status;
    directory_ = host_directory_of(target_);
    target_exists_ = status.kind != EntryKind::missing;
    replaced_ = status;
    if (target_exists_) {
        if (status.kind == EntryKind::directory) return Error{EISDIR};
        if (status.kind != EntryKind::file) return Error{EACCES};
        // Checked on the bits as well, since a privileged user may write anything.
        if ((status.mode & write_bits) == 0) return Error{EACCES};
        if (const Error error = host_->may_write(target_).error()) return error;
    }
    remove_stale_temporaries();
    way_ = target_exists_ && status.links > 1 ? Way::in_place : Way::unnamed;
    if (way_ != Way::in_place) {
        const Error error = open_temporary().error();
        if (error && !(target_exists_ && no_new_entry_allowed(error))) return error;
        if (error) way_ = Way::in_place;
    }
    active_ = true;
    return {};
}

Done Replacement::append(std::string_view bytes) {
    if (!active_) return Error{EBADF};
    contents_.append(bytes);
    return {};
}

Result<Saved> Replacement::commit() {
    if (!active_) return Error{EBADF};
    if (way_ == Way::in_place) {
        if (const Error error = commit_in_place().error()) return error;
        active_ = false;
        return Saved{};
    }
    if (const Error error = fill_temporary().error()) return error;
    if (const Error error = put_in_place().error()) {
        drop_temporary();
        if (!naming_failed_) return error;
        // A host that cannot name an unnamed file (no /proc and no privilege
        // for the direct way): named temporary files from now on.
        naming_failed_ = false;
        way_ = Way::named;
        if (const Error again = fill_temporary().error()) return again;
        if (const Error again = put_in_place().error()) {
            drop_temporary();
            return again;
        }
    }
    // The new file is in place and what a reader finds: a failed flush of its
    // directory entry does not make the save undone, so it is only told.
    active_ = false;
    return Saved{host_->sync_directory(directory_).error()};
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
Done Replacement::open_temporary() {
    if (way_ == Way::unnamed) {
        Result<Descriptor> opened = host_->open_temporary(target_, creation_mode());
        if (opened.ok()) {
            temporary_ = std::move(opened).value();
            mark_in_use();
            return {};
        }
        if (!no_unnamed_files(opened.error())) return opened.error();
        way_ = Way::named;
    }
    // The name is easy to guess: whatever already stands there is left
    // alone and the next name is tried.
    constexpr int names_to_try = 100;
    Error error{EEXIST};
    for (int tries = 0; tries < names_to_try && error.number == EEXIST; ++tries) {
        const std::string name = new_temporary_name();
        Result<Descriptor> opened = host_->open_for_writing(name, creation_mode());
        error = opened.error();
        if (opened.ok()) {
            temporary_ = std::move(opened).value();
            temporary_name_ = name;
            mark_in_use();
        }
    }
    return error;
}

// The temporary file's lock tells another process's save that this one is
// alive, whatever process ids that one can see. Where the file system has
// no locks, a leftover is judged by its process id alone.
void Replacement::mark_in_use() { host_->lock(temporary_); }

// The whole contents in the temporary file (opened again when a failed
// commit threw the last one away), in one write once its room is reserved,
// so that a full disk is found before a byte is written. On failure the
// file is thrown away.
Done Replacement::fill_temporary() {
    if (!temporary_.is_open()) {
        if (const Error error = open_temporary().error()) return error;
    }
    Error error = host_->reserve(temporary_, static_cast<long long>(contents_.size())).error();
    if (!error) error = host_->write(temporary_, contents_).error();
    if (error) drop_temporary();
    return error;
}

void Replacement::drop_temporary() {
    temporary_.close();
    if (!temporary_name_.empty()) host_->remove(temporary_name_);
    temporary_name_.clear();
}

// Flushed, given the replaced file's owner and mode, then renamed over it.
// An unnamed file gets a name only now: the target's, or (when one exists)
// a temporary one that the rename replaces it with.
Done Replacement::put_in_place() {
    if (const Error error = host_->sync(temporary_).error()) return error;
    if (target_exists_) {
        const Error owned = host_->set_owner(temporary_, replaced_.owner, replaced_.group).error();
        if (owned && owned.number != EPERM) return owned;
        if (const Error error = host_->set_mode(temporary_, replaced_.mode).error()) return error;
    }
    if (way_ == Way::unnamed) {
        if (!target_exists_) {
            const Error error = host_->link(temporary_, target_).error();
            if (error.number != EEXIST) {
                naming_failed_ = static_cast<bool>(error);
                if (error) return error;
                return temporary_.close();
            }
        }
        const std::string name = new_temporary_name();
        const Error error = host_->link(temporary_, name).error();
        naming_failed_ = static_cast<bool>(error);
        if (error) return error;
        temporary_name_ = name;
    }
    if (const Error error = temporary_.close().error()) return error;
    if (const Error error = host_->rename(temporary_name_, target_).error()) return error;
    temporary_name_.clear();
    return {};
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
// that a full disk cannot stop the write partway. A failure puts the old
// bytes back; a restore holds the old file only up to the new length and
// restore_limit beyond it, so a failed flush after a larger old file was
// cut to the new length is told with the new contents left in place. A power cut, and a kill
// arriving while a write of more than one page is under way, may still
// leave a mixture: the kernel writes a file page by page and may stop
// between pages, and the disk may keep any of the pages it was given.
Done Replacement::commit_in_place() {
    const Result<Overwritten> old = read_overwritten(*host_, target_, contents_.size());
    if (!old.ok()) return old.error();
    Result<Descriptor> file = host_->open_in_place(target_);
    if (!file.ok()) return file.error();
    const auto size = static_cast<long long>(contents_.size());
    if (const Error error = host_->reserve(file.value(), size).error()) return error;
    bool cut = false;  // the end of the old file, if any, is gone
    Error error = host_->write(file.value(), contents_).error();
    if (!error) {
        error = host_->truncate(file.value(), size).error();
        cut = !error;
    }
    if (!error) error = host_->sync(file.value()).error();
    const Error closed = file.value().close().error();
    if (!error) error = closed;
    if (error && (!cut || old.value().whole)) restore_in_place(old.value().bytes, old.value().whole);
    return error;
}

// The old bytes back over what the write changed, and the old length when
// they are the whole old file (else the length never changed).
void Replacement::restore_in_place(std::string_view old_bytes, bool old_whole) {
    Result<Descriptor> file = host_->open_in_place(target_);
    if (!file.ok()) return;
    if (!host_->write(file.value(), old_bytes).ok()) return;
    if (old_whole) host_->truncate(file.value(), static_cast<long long>(old_bytes.size()));
    host_->sync(file.value());
}

// Leftovers of saves cut short by a kill, a crash or a power cut. Only what
// is certainly one of ours goes: a plain file of our name pattern, owned by
// our user, whose process is not running, and which was last changed before
// the system started or is not locked by a save under way (one in another
// PID namespace, whose process this one cannot see). No one else's file is
// touched.
void Replacement::remove_stale_temporaries() {
    const Result<std::vector<std::string>> names = host_->list(directory_);
    if (!names.ok()) return;
    const int self = processes_->process_id();
    const unsigned user = processes_->user_id();
    const long long started = processes_->boot_time();
    for (const std::string& name : names.value()) {
        const int owner = temporary_file_owner(name);
        if (owner == 0 || owner == self || processes_->process_running(owner)) continue;
        const std::string path = join_host_path(directory_, name);
        const Result<EntryStatus> status = host_->entry_status(path);
        if (!status.ok() || status.value().kind != EntryKind::file) continue;
        if (status.value().owner != user) continue;
        if (status.value().modified >= started && in_use(path)) continue;
        host_->remove(path);
    }
}

// Whether a save under way holds the file's lock; when it cannot be told,
// the file counts as in use.
bool Replacement::in_use(const std::string& path) {
    const Result<Descriptor> file = host_->open_for_reading(path);
    if (!file.ok()) return true;
    const Error locked = host_->lock(file.value()).error();
    return locked.number == EWOULDBLOCK;
}

std::string Replacement::new_temporary_name() {
    static std::atomic<unsigned> serial{0};
    return join_host_path(directory_, std::string(temporary_prefix) + std::to_string(processes_->process_id()) +
                                          "-" + std::to_string(++serial) + std::string(temporary_suffix));
}

}  // namespace host
