/*
 * Each call is counted and logged, then checked against the rules; it either returns the chosen
 * error or goes on to the wrapped file system. Opening a file stores the inner descriptor with its
 * path under the same number, and the caller gets a descriptor that belongs to this object. Later
 * calls on that handle look up the entry to find both the path for the rules and the inner file to
 * work on. Closing takes the entry out again, so the table holds just the files that are open.
 */
#include "tests/faults/faulty_file_system.h"

#include <signal.h>

namespace host {

// Rules are tried in the order they were added, so a narrow rule must be added before a wide one
// that would also match.
void FaultyFileSystem::fail(HostCall call, std::string path_part, int error, int times, int skip) {
    rules_.push_back({call, std::move(path_part), error, times, skip, false});
}

void FaultyFileSystem::fail_partway(HostCall call, std::string path_part, int error, int times, int skip) {
    rules_.push_back({call, std::move(path_part), error, times, skip, true});
}

int FaultyFileSystem::calls(HostCall call) const {
    // Looked up with find because operator[] would insert an entry, which a const method can't do.
    // Calls that were made to fail are counted too.
    const auto found = call_counts_.find(call);
    return found == call_counts_.end() ? 0 : found->second;
}

// Every wrapped operation passes through here once, so this is where calls are counted, where the
// kill happens and where a rule's skip and times are used up. Asking twice for one operation would
// use up a rule too early.
const FaultyFileSystem::Rule* FaultyFileSystem::injected(HostCall call, const std::string& path) {
    ++call_counts_[call];
    log_.push_back(call);
    // The call has just been logged, so the size is its number counted from 1. The default of 0
    // therefore never matches. SIGKILL can't be caught, so no destructor or handler runs to tidy
    // up.
    if (log_.size() == killed_at_) ::raise(SIGKILL);
    for (Rule& rule : rules_) {
        // A rule whose times has reached 0 is passed over, not removed, which lets a later rule
        // for the same call take effect.
        if (rule.call != call || rule.times == 0) continue;
        if (path.find(rule.path_part) == std::string::npos) continue;
        // Skipping ends the search, so a later rule isn't tried for this call. With skip 2 and
        // times 1, the first two matching calls go through, the third fails and the fourth goes
        // through again.
        if (rule.skip > 0) {
            --rule.skip;
            return nullptr;
        }
        // A negative times is left as it is and so never runs out.
        if (rule.times > 0) --rule.times;
        // The pointer leads into the vector of rules and must be used before a rule is added or
        // the rules are cleared.
        return &rule;
    }
    return nullptr;
}

Error FaultyFileSystem::injected_error(HostCall call, const std::string& path) {
    const Rule* rule = injected(call, path);
    return rule != nullptr ? Error{rule->error} : Error{};
}

Result<Descriptor> FaultyFileSystem::opened(Result<Descriptor> inner, const std::string& path) {
    if (!inner.ok()) return inner.error();
    // The number is read before the inner descriptor is moved into the table. The outer descriptor
    // carries the same number but names this object as its file system, so that its closing comes
    // through close() below.
    const int number = inner.value().number();
    open_[number] = Opened{std::move(inner).value(), path};
    return Descriptor(*this, number);
}

Result<Descriptor> FaultyFileSystem::open_for_reading(const std::string& path) {
    if (const Error e = injected_error(HostCall::open_for_reading, path)) return e;
    return opened(inner_.open_for_reading(path), path);
}

Result<Descriptor> FaultyFileSystem::open_for_writing(const std::string& path, unsigned mode) {
    if (const Error e = injected_error(HostCall::open_for_writing, path)) return e;
    return opened(inner_.open_for_writing(path, mode), path);
}

Result<Descriptor> FaultyFileSystem::open_temporary(const std::string& target, unsigned mode) {
    // The file may have no name of its own, so rules are matched against the target, and the
    // target is also stored for later calls on the handle.
    if (const Error e = injected_error(HostCall::open_temporary, target)) return e;
    return opened(inner_.open_temporary(target, mode), target);
}

Result<Descriptor> FaultyFileSystem::open_in_place(const std::string& path) {
    if (const Error e = injected_error(HostCall::open_in_place, path)) return e;
    return opened(inner_.open_in_place(path), path);
}

Result<std::size_t> FaultyFileSystem::read(const Descriptor& file, char* buffer, std::size_t size) {
    // The lookup throws std::out_of_range for a descriptor that wasn't opened through this object
    // or is already closed.
    const Opened& open = open_file(file);
    if (const Error e = injected_error(HostCall::read, open.path)) return e;
    return inner_.read(open.inner, buffer, size);
}

Done FaultyFileSystem::write(const Descriptor& file, std::string_view bytes) {
    const Opened& open = open_file(file);
    const Rule* rule = injected(HostCall::write, open.path);
    if (rule == nullptr) return inner_.write(open.inner, bytes);
    // Half is rounded down: of 15 bytes 7 are written. The result of this write is dropped,
    // because the caller is to see the rule's error in either case.
    if (rule->partway) inner_.write(open.inner, bytes.substr(0, bytes.size() / 2));
    return Error{rule->error};
}

Done FaultyFileSystem::truncate(const Descriptor& file, long long size) {
    const Opened& open = open_file(file);
    if (const Error e = injected_error(HostCall::truncate, open.path)) return e;
    return inner_.truncate(open.inner, size);
}

Done FaultyFileSystem::reserve(const Descriptor& file, long long size) {
    const Opened& open = open_file(file);
    if (const Error e = injected_error(HostCall::reserve, open.path)) return e;
    return inner_.reserve(open.inner, size);
}

Done FaultyFileSystem::sync(const Descriptor& file) {
    const Opened& open = open_file(file);
    if (const Error e = injected_error(HostCall::sync, open.path)) return e;
    return inner_.sync(open.inner);
}

Done FaultyFileSystem::set_mode(const Descriptor& file, unsigned mode) {
    const Opened& open = open_file(file);
    if (const Error e = injected_error(HostCall::set_mode, open.path)) return e;
    return inner_.set_mode(open.inner, mode);
}

Done FaultyFileSystem::set_owner(const Descriptor& file, unsigned owner, unsigned group) {
    const Opened& open = open_file(file);
    if (const Error e = injected_error(HostCall::set_owner, open.path)) return e;
    return inner_.set_owner(open.inner, owner, group);
}

Done FaultyFileSystem::link(const Descriptor& file, const std::string& path) {
    const Opened& open = open_file(file);
    // Matched against the path the file was opened for, not the name it is being given.
    if (const Error e = injected_error(HostCall::link, open.path)) return e;
    return inner_.link(open.inner, path);
}

Done FaultyFileSystem::lock(const Descriptor& file) {
    const Opened& open = open_file(file);
    if (const Error e = injected_error(HostCall::lock, open.path)) return e;
    return inner_.lock(open.inner);
}

Done FaultyFileSystem::close(int number) {
    // The entry is moved out and erased first, since the host may give the same number to the next
    // file opened.
    Opened open = std::move(open_.at(number));
    open_.erase(number);
    const Done closed = open.inner.close();  // the file is released either way
    if (const Error e = injected_error(HostCall::close, open.path)) return e;
    return closed;
}

Done FaultyFileSystem::rename(const std::string& from, const std::string& to) {
    // Matched against the new name, so a rule written for the target file also catches the step
    // that puts a temporary file in its place.
    if (const Error e = injected_error(HostCall::rename, to)) return e;
    return inner_.rename(from, to);
}

Done FaultyFileSystem::remove(const std::string& path) {
    if (const Error e = injected_error(HostCall::remove, path)) return e;
    return inner_.remove(path);
}

Done FaultyFileSystem::may_write(const std::string& path) {
    if (const Error e = injected_error(HostCall::may_write, path)) return e;
    return inner_.may_write(path);
}

Result<EntryStatus> FaultyFileSystem::stat(const std::string& path) {
    if (const Error e = injected_error(HostCall::stat, path)) return e;
    return inner_.stat(path);
}

Result<EntryStatus> FaultyFileSystem::entry_status(const std::string& path) {
    if (const Error e = injected_error(HostCall::entry_status, path)) return e;
    return inner_.entry_status(path);
}

Result<EntryStatus> FaultyFileSystem::file_status(const Descriptor& file) {
    const Opened& open = open_file(file);
    if (const Error e = injected_error(HostCall::file_status, open.path)) return e;
    return inner_.file_status(open.inner);
}

Result<std::string> FaultyFileSystem::read_link(const std::string& path) {
    if (const Error e = injected_error(HostCall::read_link, path)) return e;
    return inner_.read_link(path);
}

Done FaultyFileSystem::sync_directory(const std::string& directory) {
    if (const Error e = injected_error(HostCall::sync_directory, directory)) return e;
    return inner_.sync_directory(directory);
}

Result<std::vector<std::string>> FaultyFileSystem::list(const std::string& directory) {
    if (const Error e = injected_error(HostCall::list, directory)) return e;
    return inner_.list(directory);
}

}  // namespace host
