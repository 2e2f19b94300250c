#include "tools/sptconv/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "host/host_files.h"
#include "host/host_paths.h"
#include "host/safe_replace.h"
#include "machine/failure.h"
#include "tools/sptconv/conversion_error.h"

namespace sptconv {

std::string host_reason(int error, const std::string& path) {
    if (error == ENOENT) {
        // A missing file, or a directory on the way to it that is missing.
        struct stat status {};
        const bool directory = ::stat(host::host_directory_of(path).c_str(), &status) == 0 &&
                               S_ISDIR(status.st_mode);
        return directory ? "file not found" : "path not found";
    }
    return machine::condition_name(machine::condition_from_errno(error));
}

InputFile::InputFile(const std::string& path) {
    // Not blocking, so that opening a FIFO returns at once and is refused.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw ConversionError(host_reason(errno, path));
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        const int error = errno;
        ::close(fd_);
        throw ConversionError(host_reason(error, path));
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd_);
        throw ConversionError(S_ISDIR(status.st_mode) ? "access denied: a directory"
                                                      : "access denied: not a regular file");
    }
    size_ = status.st_size;
}

InputFile::~InputFile() { ::close(fd_); }

int InputFile::read(char* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    while (got < size) {
        const ssize_t part = ::read(fd_, buffer + got, size - got);
        if (part < 0 && errno == EINTR) continue;
        if (part < 0) return errno;
        if (part == 0) break;
        got += static_cast<std::size_t>(part);
    }
    return 0;
}

std::vector<std::uint8_t> read_host_file(const std::string& path) {
    InputFile file(path);
    const std::string too_large = "the file is too large (more than " + std::to_string(max_input_size >> 20) +
                                  " MiB)";
    if (file.size() > static_cast<long long>(max_input_size)) throw ConversionError(too_large);
    // One byte more than the size says shows a file that grew meanwhile.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size()) + 1);
    std::size_t got = 0;
    if (const int error = file.read(reinterpret_cast<char*>(bytes.data()), bytes.size(), got)) {
        throw ConversionError(host_reason(error, path));
    }
    if (got == bytes.size()) {
        std::uint8_t more[4096];
        std::size_t extra = 0;
        for (;;) {
            if (const int error = file.read(reinterpret_cast<char*>(more), sizeof more, extra)) {
                throw ConversionError(host_reason(error, path));
            }
            if (bytes.size() + extra > max_input_size) throw ConversionError(too_large);
            bytes.insert(bytes.end(), more, more + extra);
            if (extra < sizeof more) break;
        }
        return bytes;
    }
    bytes.resize(got);
    return bytes;
}

void write_output_file(const std::string& path, std::string_view bytes) {
    host::PosixFileSystem host;
    const host::Result<host::Saved> saved = host::replace_file(host, path, bytes);
    if (const int error = saved.error().number) {
        // The file itself is made, so a missing entry is a directory on the
        // way, whether named in path or reached through a symlink.
        throw ConversionError("cannot write the file: " +
                              (error == ENOENT ? std::string("path not found") : host_reason(error, path)));
    }
    if (const int unflushed = saved.value().directory_unflushed.number) {
        std::cerr << "sptconv: " << path
                  << " is written, but its directory could not be flushed: " << std::strerror(unflushed) << '\n';
    }
}

}  // namespace sptconv
