#include "tests/faults/faulty_file_system.h"

#include <signal.h>

namespace host {

void FaultyFileSystem::fail(HostCall call, std::string path_part, int error, int times, int skip) {
    rules_.push_back({call, std::move(path_part), error, times, skip, false});
}

void FaultyFileSystem::fail_partway(HostCall call, std::string path_part, int error, int times, int skip) {
    rules_.push_back({call, std::move(path_part), error, times, skip, true});
}

int FaultyFileSystem::calls(HostCall call) const {
    const auto found = call_counts_.find(call);
    return found == call_counts_.end() ? 0 : found->second;
}

const FaultyFileSystem::Rule* FaultyFileSystem::injected(HostCall call, const std::string& path) {
    ++call_counts_[call];
    log_.push_back(call);
    if (log_.size() == killed_at_) ::raise(SIGKILL);
    for (Rule& rule : rules_) {
        if (rule.call != call || rule.times == 0) continue;
        if (path.find(rule.path_part) == std::string::npos) continue;
        if (rule.skip > 0) {
            --rule.skip;
            return nullptr;
        }
        if (rule.times > 0) --rule.times;
        return &rule;
    }
    return nullptr;
}

int FaultyFileSystem::injected_error(HostCall call, const std::string& path) {
    const Rule* rule = injected(call, path);
    return rule != nullptr ? rule->error : 0;
}

int FaultyFileSystem::opened(int result, int handle, const std::string& path) {
    if (result == 0) handle_paths_[handle] = path;
    return result;
}

int FaultyFileSystem::open_for_reading(const std::string& path, int& handle) {
    if (const int e = injected_error(HostCall::open_for_reading, path)) return e;
    const int result = inner_.open_for_reading(path, handle);
    return opened(result, handle, path);
}

int FaultyFileSystem::open_for_writing(const std::string& path, unsigned mode, int& handle) {
    if (const int e = injected_error(HostCall::open_for_writing, path)) return e;
    const int result = inner_.open_for_writing(path, mode, handle);
    return opened(result, handle, path);
}

int FaultyFileSystem::open_temporary(const std::string& target, unsigned mode, int& handle) {
    if (const int e = injected_error(HostCall::open_temporary, target)) return e;
    const int result = inner_.open_temporary(target, mode, handle);
    return opened(result, handle, target);
}

int FaultyFileSystem::open_in_place(const std::string& path, int& handle) {
    if (const int e = injected_error(HostCall::open_in_place, path)) return e;
    const int result = inner_.open_in_place(path, handle);
    return opened(result, handle, path);
}

int FaultyFileSystem::read(int handle, char* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    if (const int e = injected_error(HostCall::read, handle_paths_[handle])) return e;
    return inner_.read(handle, buffer, size, got);
}

int FaultyFileSystem::write(int handle, const char* data, std::size_t size, std::size_t& put) {
    put = 0;
    const Rule* rule = injected(HostCall::write, handle_paths_[handle]);
    if (rule == nullptr) return inner_.write(handle, data, size, put);
    if (rule->partway) inner_.write(handle, data, size / 2, put);
    return rule->error;
}

int FaultyFileSystem::truncate(int handle, long long size) {
    if (const int e = injected_error(HostCall::truncate, handle_paths_[handle])) return e;
    return inner_.truncate(handle, size);
}

int FaultyFileSystem::reserve(int handle, long long size) {
    if (const int e = injected_error(HostCall::reserve, handle_paths_[handle])) return e;
    return inner_.reserve(handle, size);
}

int FaultyFileSystem::sync(int handle) {
    if (const int e = injected_error(HostCall::sync, handle_paths_[handle])) return e;
    return inner_.sync(handle);
}

int FaultyFileSystem::set_mode(int handle, unsigned mode) {
    if (const int e = injected_error(HostCall::set_mode, handle_paths_[handle])) return e;
    return inner_.set_mode(handle, mode);
}

int FaultyFileSystem::set_owner(int handle, unsigned owner, unsigned group) {
    if (const int e = injected_error(HostCall::set_owner, handle_paths_[handle])) return e;
    return inner_.set_owner(handle, owner, group);
}

int FaultyFileSystem::link(int handle, const std::string& path) {
    if (const int e = injected_error(HostCall::link, handle_paths_[handle])) return e;
    return inner_.link(handle, path);
}

int FaultyFileSystem::close(int handle) {
    const std::string path = handle_paths_[handle];
    handle_paths_.erase(handle);
    const int result = inner_.close(handle);  // the handle is released either way
    if (const int e = injected_error(HostCall::close, path)) return e;
    return result;
}

int FaultyFileSystem::rename(const std::string& from, const std::string& to) {
    if (const int e = injected_error(HostCall::rename, to)) return e;
    return inner_.rename(from, to);
}

int FaultyFileSystem::remove(const std::string& path) {
    if (const int e = injected_error(HostCall::remove, path)) return e;
    return inner_.remove(path);
}

int FaultyFileSystem::may_write(const std::string& path) {
    if (const int e = injected_error(HostCall::may_write, path)) return e;
    return inner_.may_write(path);
}

int FaultyFileSystem::stat(const std::string& path, host::EntryKind& kind) {
    kind = host::EntryKind::missing;
    if (const int e = injected_error(HostCall::stat, path)) return e;
    return inner_.stat(path, kind);
}

int FaultyFileSystem::entry_status(const std::string& path, host::EntryStatus& status) {
    status = host::EntryStatus{};
    if (const int e = injected_error(HostCall::entry_status, path)) return e;
    return inner_.entry_status(path, status);
}

int FaultyFileSystem::read_link(const std::string& path, std::string& target) {
    target.clear();
    if (const int e = injected_error(HostCall::read_link, path)) return e;
    return inner_.read_link(path, target);
}

int FaultyFileSystem::sync_directory(const std::string& directory) {
    if (const int e = injected_error(HostCall::sync_directory, directory)) return e;
    return inner_.sync_directory(directory);
}

int FaultyFileSystem::list(const std::string& directory, std::vector<std::string>& names) {
    if (const int e = injected_error(HostCall::list, directory)) return e;
    return inner_.list(directory, names);
}

}  // namespace host
