#pragma once
// An open file of a host file system, closed when it goes: whoever holds it
// owns the file, and no path through the code can leave it open. It must
// not outlive the file system that opened it.

#include "host/result.h"

namespace host {

class HostFileSystem;

class Descriptor {
public:
    Descriptor() = default;
    Descriptor(HostFileSystem& files, int number) : files_(&files), number_(number) {}
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }  // a failure to close is not heard here

    bool is_open() const { return number_ >= 0; }
    // The host's own number for the file, -1 once closed.
    int number() const { return number_; }
    // Closes the file now; it is released whatever the result, so a failed
    // close is never retried.
    Done close();
    // The number, no longer owned: for a file system that hands a file of
    // another on as its own.
    int release();

private:
    HostFileSystem* files_ = nullptr;
    int number_ = -1;
};

}  // namespace host
