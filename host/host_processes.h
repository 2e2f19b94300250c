#pragma once
// What the safe replace asks of the host's processes: the number of this
// one, which names its temporary files, its user, and whether the maker of a
// leftover temporary file may still run.

namespace host {

class HostProcesses {
public:
    virtual ~HostProcesses() = default;
    virtual int process_id() = 0;
    virtual bool process_running(int id) = 0;
    virtual unsigned user_id() = 0;  // the effective one, which owns the files made
    // When the system started, seconds since 1970: no process running now
    // is older.
    virtual long long boot_time() = 0;
    // Whether the kernel refuses to follow a symlink in a sticky,
    // world-writable directory for anyone but its owner and the directory's
    // (fs.protected_symlinks); true when that cannot be told.
    virtual bool symlinks_protected() = 0;
};

// The processes of the running system, through POSIX calls.
class PosixProcesses : public HostProcesses {
public:
    int process_id() override;
    bool process_running(int id) override;
    unsigned user_id() override;
    long long boot_time() override;
    bool symlinks_protected() override;
};

// One PosixProcesses for everyone: it holds no state.
HostProcesses& posix_processes();

}  // namespace host
