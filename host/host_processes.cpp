#include "host/host_processes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace console {

int PosixProcesses::process_id() { return static_cast<int>(::getpid()); }

bool PosixProcesses::process_running(int id) {
    return id > 0 && (::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM);
}

HostProcesses& posix_processes() {
    static PosixProcesses processes;
    return processes;
}

}  // namespace console
