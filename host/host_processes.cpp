/*
 * Asks the system afresh on each call; boot_time and symlinks_protected fall back to fixed answers
 * when it cannot tell.
 */
#include "host/host_processes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <limits>

namespace host {

int PosixProcesses::process_id() { return static_cast<int>(::getpid()); }

bool PosixProcesses::process_running(int id) {
    // Signal 0 only tests for existence, and EPERM still proves it; ids below 1 would address
    // groups of processes.
    return id > 0 && (::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM);
}

unsigned PosixProcesses::user_id() { return static_cast<unsigned>(::geteuid()); }

long long PosixProcesses::boot_time() {
    timespec now{};
    timespec up{};
    // Unknown: a time no file is older than, so that none counts as a leftover.
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0 || ::clock_gettime(CLOCK_BOOTTIME, &up) != 0) {
        return std::numeric_limits<long long>::min();
    }
    // Now 100.1 and up 10.9 mean a start at 89.2, but whole seconds give 90; less 1, it is 89.
    return static_cast<long long>(now.tv_sec) - static_cast<long long>(up.tv_sec) - 1;
}

bool PosixProcesses::symlinks_protected() {
    std::FILE* setting = std::fopen("/proc/sys/fs/protected_symlinks", "re");
    if (setting == nullptr) return true;
    const int value = std::fgetc(setting);
    std::fclose(setting);
    return value != '0';
}

HostProcesses& posix_processes() {
    static PosixProcesses processes;
    return processes;
}

}  // namespace host
