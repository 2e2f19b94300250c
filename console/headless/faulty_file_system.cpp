/*
 * Hands file calls on to an inner file system unless a registered rule makes them fail with a
 * chosen errno value. Every such call first goes through injected, except close, which releases
 * the real handle before asking. Calls that know only a handle are matched by the path remembered
 * when it was opened.
 */
#include "console/headless/faulty_file_system.h"

namespace console {

// A negative times keeps the rule in force for good, since only positive values count down; 0
// turns it off.
void FaultyFileSystem::fail(HostCall call, std::string path_part, int error, int times, int skip) {
    rules_.push_back({call, std::move(path_part), error, times, skip});
}

int FaultyFileSystem::calls(HostCall call) const {
    const auto found = call_counts_.find(call);
    return found == call_counts_.end() ? 0 : found->second;
}

// Counts the call even when no rule applies, then lets the first matching rule decide. With skip 2
// and times 1, two matching calls pass, the third fails and the fourth no longer meets this rule.
int FaultyFileSystem::injected(HostCall call, const std::string& path) {
    ++call_counts_[call];
    for (Rule& rule : rules_) {
        if (rule.call != call || rule.times == 0) continue;
        // An empty path_part is found in every path, so such a rule covers all files.
        if (path.find(rule.path_part) == std::string::npos) continue;
        if (rule.skip > 0) {
            --rule.skip;
            // Returns at once, so a skipped call is not offered to later rules.
            return 0;
        }
        if (rule.times > 0) --rule.times;
        return rule.error;
    }
    return 0;
}

int FaultyFileSystem::open_for_reading(const std::string& path, int& handle) {
    if (const int e = injected(HostCall::open_for_reading, path)) return e;
    const int result = inner_.open_for_reading(path, handle);
    if (result == 0) handle_paths_[handle] = path;
    return result;
}

int FaultyFileSystem::open_for_writing(const std::string& path, int& handle) {
    if (const int e = injected(HostCall::open_for_writing, path)) return e;
    const int result = inner_.open_for_writing(path, handle);
    if (result == 0) handle_paths_[handle] = path;
    return result;
}

int FaultyFileSystem::read(int handle, char* buffer, std::size_t size, std::size_t& got) {
    // Cleared first, so an injected failure reports no bytes read.
    got = 0;
    if (const int e = injected(HostCall::read, handle_paths_[handle])) return e;
    return inner_.read(handle, buffer, size, got);
}

int FaultyFileSystem::write(int handle, const char* data, std::size_t size, std::size_t& put) {
    put = 0;
    if (const int e = injected(HostCall::write, handle_paths_[handle])) return e;
    return inner_.write(handle, data, size, put);
}

int FaultyFileSystem::truncate(int handle, long long size) {
    if (const int e = injected(HostCall::truncate, handle_paths_[handle])) return e;
    return inner_.truncate(handle, size);
}

int FaultyFileSystem::close(int handle) {
    // Copied before the entry is erased, because the rules are matched after the real close.
    const std::string path = handle_paths_[handle];
    handle_paths_.erase(handle);
    const int result = inner_.close(handle);   // the handle is released either way
    if (const int e = injected(HostCall::close, path)) return e;
    return result;
}

int FaultyFileSystem::rename(const std::string& from, const std::string& to) {
    // Rules see the destination, not the source name.
    if (const int e = injected(HostCall::rename, to)) return e;
    return inner_.rename(from, to);
}

int FaultyFileSystem::remove(const std::string& path) {
    if (const int e = injected(HostCall::remove, path)) return e;
    return inner_.remove(path);
}

int FaultyFileSystem::may_write(const std::string& path) {
    if (const int e = injected(HostCall::may_write, path)) return e;
    return inner_.may_write(path);
}

int FaultyFileSystem::stat(const std::string& path, EntryKind& kind) {
    // Set before the rules run, so an injected error leaves a defined kind.
    kind = EntryKind::missing;
    if (const int e = injected(HostCall::stat, path)) return e;
    return inner_.stat(path, kind);
}

int FaultyFileSystem::list(const std::string& directory, std::vector<std::string>& names) {
    if (const int e = injected(HostCall::list, directory)) return e;
    return inner_.list(directory, names);
}

}  // namespace console
