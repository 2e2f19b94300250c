#pragma once
// A host file system for tests that makes chosen calls fail: it wraps another
// one and, for each call, applies the first rule that matches the call and
// the path (handle calls match the path they were opened with; an unnamed
// temporary file the path of the file it is made for).
//
//   FaultyFileSystem faulty(real);
//   faulty.fail(HostCall::write, "SHIP.SPT", ENOSPC, 1);   // the next write only
//   faulty.fail(HostCall::may_write, "SHIP.SPT", EACCES);  // always
//   faulty.fail(HostCall::stat, "", ENOMEDIUM);            // any path
//   faulty.fail_partway(HostCall::write, "SHIP", ENOSPC, 1);  // half the bytes land first
//   faulty.kill_at(7);                                      // killed at the seventh call

#include <map>
#include <string>
#include <vector>

#include "host/host_files.h"

namespace host {

enum class HostCall {
    open_for_reading,
    open_for_writing,
    open_temporary,
    open_in_place,
    read,
    write,
    truncate,
    reserve,
    sync,
    set_mode,
    set_owner,
    link,
    close,
    rename,
    remove,
    may_write,
    stat,
    entry_status,
    read_link,
    sync_directory,
    list
};

class FaultyFileSystem : public host::HostFileSystem {
public:
    explicit FaultyFileSystem(host::HostFileSystem& inner) : inner_(inner) {}

    // Fails the call with error for paths containing path_part ("" = any);
    // times < 0: always; skip: let that many matching calls through first.
    void fail(HostCall call, std::string path_part, int error, int times = -1, int skip = 0);
    // As fail, but a failing write first puts half of its bytes in the file.
    void fail_partway(HostCall call, std::string path_part, int error, int times = -1, int skip = 0);
    void clear() { rules_.clear(); }
    // The process is killed (SIGKILL) as the call-th call (from 1, every
    // call counted) is made, before it reaches the host: for a child process.
    void kill_at(std::size_t call) { killed_at_ = call; }
    int calls(HostCall call) const;                                 // how many calls of that kind were made
    const std::vector<HostCall>& call_log() const { return log_; }  // every call, in order

    int open_for_reading(const std::string& path, int& handle) override;
    int open_for_writing(const std::string& path, unsigned mode, int& handle) override;
    int open_temporary(const std::string& target, unsigned mode, int& handle) override;
    int open_in_place(const std::string& path, int& handle) override;
    int read(int handle, char* buffer, std::size_t size, std::size_t& got) override;
    int write(int handle, const char* data, std::size_t size, std::size_t& put) override;
    int truncate(int handle, long long size) override;
    int reserve(int handle, long long size) override;
    int sync(int handle) override;
    int set_mode(int handle, unsigned mode) override;
    int set_owner(int handle, unsigned owner, unsigned group) override;
    int link(int handle, const std::string& path) override;
    int close(int handle) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    int may_write(const std::string& path) override;
    int stat(const std::string& path, host::EntryKind& kind) override;
    int entry_status(const std::string& path, host::EntryStatus& status) override;
    int read_link(const std::string& path, std::string& target) override;
    int sync_directory(const std::string& directory) override;
    int list(const std::string& directory, std::vector<std::string>& names) override;
    std::string working_directory() override { return inner_.working_directory(); }

private:
    struct Rule {
        HostCall call;
        std::string path_part;
        int error;
        int times;
        int skip;
        bool partway;
    };
    // The rule that fails this call, or null.
    const Rule* injected(HostCall call, const std::string& path);
    int injected_error(HostCall call, const std::string& path);  // 0 or the error to report
    int opened(int result, int handle, const std::string& path);

    host::HostFileSystem& inner_;
    std::vector<Rule> rules_;
    std::map<int, std::string> handle_paths_;
    std::map<HostCall, int> call_counts_;
    std::vector<HostCall> log_;
    std::size_t killed_at_ = 0;
};

}  // namespace host
