#include "tools/sptconv/host_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/sptconv/conversion_error.h"

namespace sptconv {
namespace {

constexpr std::size_t chunk_size = std::size_t{64} * 1024;
// No picture sptconv accepts comes near this; it keeps a device file such as
// /dev/zero from filling the memory.
constexpr std::size_t max_input_size = std::size_t{256} * 1024 * 1024;
constexpr mode_t new_file_mode = 0666;  // narrowed by the umask

std::string reason(int error) {
    return std::strerror(error);
}

std::string temporary_beside(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return directory + "." + name + "." + std::to_string(::getpid()) + ".partial";
}

bool write_all(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> read_host_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ConversionError(reason(errno));
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[chunk_size];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            throw ConversionError(reason(error));
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (bytes.size() > max_input_size) {
            ::close(fd);
            throw ConversionError("the file is too large (more than " +
                                  std::to_string(max_input_size >> 20) + " MiB)");
        }
    }
    ::close(fd);
    return bytes;
}

void replace_host_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temporary = temporary_beside(path);
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, new_file_mode);
    if (fd < 0) throw ConversionError("cannot write the file: " + reason(errno));
    // On the disk before the rename, so a crash leaves the old file or the new one.
    const bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw ConversionError("cannot write the file: " + reason(error));
    }
}

}  // namespace sptconv
