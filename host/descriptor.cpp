/*
 * Passes ownership of a file number on by way of release, which leaves -1 behind, so that a
 * moved-from Descriptor has nothing left to close.
 */
#include "host/descriptor.h"

#include <utility>

#include "host/host_files.h"

namespace host {

Descriptor::Descriptor(Descriptor&& other) noexcept : files_(other.files_), number_(other.release()) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        // The file held until now is closed first, or its number would be lost.
        close();
        files_ = other.files_;
        number_ = other.release();
    }
    return *this;
}

Done Descriptor::close() {
    if (!is_open()) return {};
    // release sets number_ to -1 before the host is called, so a later close or the destructor
    // finds nothing open.
    return files_->close(release());
}

int Descriptor::release() { return std::exchange(number_, -1); }

}  // namespace host
