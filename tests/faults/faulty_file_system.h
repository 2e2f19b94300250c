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
    list,
    lock,
    file_status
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

    Result<Descriptor> open_for_reading(const std::string& path) override;
    Result<Descriptor> open_for_writing(const std::string& path, unsigned mode) override;
    Result<Descriptor> open_temporary(const std::string& target, unsigned mode) override;
    Result<Descriptor> open_in_place(const std::string& path) override;
    Result<std::size_t> read(const Descriptor& file, char* buffer, std::size_t size) override;
    Done write(const Descriptor& file, std::string_view bytes) override;
    Done truncate(const Descriptor& file, long long size) override;
    Done reserve(const Descriptor& file, long long size) override;
    Done sync(const Descriptor& file) override;
    Done set_mode(const Descriptor& file, unsigned mode) override;
    Done set_owner(const Descriptor& file, unsigned owner, unsigned group) override;
    Done link(const Descriptor& file, const std::string& path) override;
    Done lock(const Descriptor& file) override;
    Done rename(const std::string& from, const std::string& to) override;
    Done remove(const std::string& path) override;
    Done may_write(const std::string& path) override;
    Result<EntryStatus> stat(const std::string& path) override;
    Result<EntryStatus> entry_status(const std::string& path) override;
    Result<EntryStatus> file_status(const Descriptor& file) override;
    Result<std::string> read_link(const std::string& path) override;
    Done sync_directory(const std::string& directory) override;
    Result<std::vector<std::string>> list(const std::string& directory) override;
    Result<std::string> working_directory() override { return inner_.working_directory(); }

protected:
    Done close(int number) override;

private:
    struct Rule {
        HostCall call;
        std::string path_part;
        int error;
        int times;
        int skip;
        bool partway;
    };
    struct Opened {
        Descriptor inner;  // the wrapped file system's own
        std::string path;
    };
    // The rule that fails this call, or null.
    const Rule* injected(HostCall call, const std::string& path);
    Error injected_error(HostCall call, const std::string& path);  // none, or the error to report
    // The inner file system's file, handed on as this one's.
    Result<Descriptor> opened(Result<Descriptor> inner, const std::string& path);
    const Opened& open_file(const Descriptor& file) const { return open_.at(file.number()); }

    host::HostFileSystem& inner_;
    std::vector<Rule> rules_;
    std::map<int, Opened> open_;  // by number
    std::map<HostCall, int> call_counts_;
    std::vector<HostCall> log_;
    std::size_t killed_at_ = 0;
};

}  // namespace host
