#pragma once
// What the safe replace asks of the host's processes: the number of this
// one, which names its temporary files, and whether the maker of a leftover
// temporary file still runs.

namespace console {

class HostProcesses {
public:
    virtual ~HostProcesses() = default;
    virtual int process_id() = 0;
    virtual bool process_running(int id) = 0;
};

// The processes of the running system, through POSIX calls.
class PosixProcesses : public HostProcesses {
public:
    int process_id() override;
    bool process_running(int id) override;
};

// One PosixProcesses for everyone: it holds no state.
HostProcesses& posix_processes();

}  // namespace console
