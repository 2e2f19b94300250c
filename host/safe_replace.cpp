#include "host/safe_replace.h"

#include <atomic>
#include <cerrno>
#include <vector>

#include "host/host_paths.h"

namespace console {
namespace {

constexpr int max_symlinks = 40;
constexpr std::string_view temporary_prefix = ".~save-";
constexpr std::string_view temporary_suffix = ".tmp";
constexpr unsigned write_bits = 0222;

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

int replace_file(HostFileSystem& host, const std::string& path, std::string_view bytes, HostProcesses& processes) {
    Replacement replacement(host, processes);
    if (const int error = replacement.begin(path)) return error;
    if (const int error = replacement.append(bytes)) return error;
    return replacement.commit();
}

int Replacement::begin(const std::string& path) {
    abandon();
    contents_.clear();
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
    placed_ = false;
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
    if (!placed_) {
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
        placed_ = true;
    }
    // The new file is in place; only its directory entry is left to flush.
    if (const int error = host_->sync_directory(directory_)) return error;
    active_ = false;
    return 0;
}

void Replacement::abandon() {
    drop_temporary();
    active_ = false;
}

// Unnamed where the file system has such files, else under our own name.
int Replacement::open_temporary() {
    if (way_ == Way::unnamed) {
        const int error = host_->open_temporary(target_, handle_);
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
        error = host_->open_for_writing(name, handle_);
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
int Replacement::commit_in_place() {
    std::string old;
    if (const int error = read_all(*host_, target_, old)) return error;
    const int error = write_in_place(contents_);
    if (error != 0) write_in_place(old);
    return error;
}

int Replacement::write_in_place(std::string_view bytes) {
    int handle = -1;
    if (const int error = host_->open_in_place(target_, handle)) return error;
    int error = write_all(*host_, handle, bytes);
    if (error == 0) error = host_->truncate(handle, static_cast<long long>(bytes.size()));
    if (error == 0) error = host_->sync(handle);
    const int closed = host_->close(handle);
    return error != 0 ? error : closed;
}

// Leftovers of processes that were killed during a save.
void Replacement::remove_stale_temporaries() {
    std::vector<std::string> names;
    if (host_->list(directory_, names) != 0) return;
    const int self = processes_->process_id();
    for (const std::string& name : names) {
        const int owner = temporary_file_owner(name);
        if (owner == 0 || owner == self || processes_->process_running(owner)) continue;
        host_->remove(join_host_path(directory_, name));
    }
}

std::string Replacement::new_temporary_name() {
    static std::atomic<unsigned> serial{0};
    return join_host_path(directory_, std::string(temporary_prefix) + std::to_string(processes_->process_id()) +
                                          "-" + std::to_string(++serial) + std::string(temporary_suffix));
}

}  // namespace console
