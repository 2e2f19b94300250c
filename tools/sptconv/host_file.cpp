#include "tools/sptconv/host_file.h"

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
        host::PosixFileSystem host;
        const host::Result<host::EntryStatus> status = host.stat(host::host_directory_of(path));
        const bool directory = status.ok() && status.value().kind == host::EntryKind::directory;
        return directory ? "file not found" : "path not found";
    }
    return machine::condition_name(machine::condition_from_errno(error));
}

// The host opens a file for reading without blocking, so that a FIFO
// opens at once and is refused here.
InputFile::InputFile(const std::string& path) {
    host::Result<host::Descriptor> opened = host_.open_for_reading(path);
    if (!opened.ok()) throw ConversionError(host_reason(opened.error().number, path));
    file_ = std::move(opened).value();
    const host::Result<host::EntryStatus> status = host_.file_status(file_);
    if (!status.ok()) throw ConversionError(host_reason(status.error().number, path));
    const host::EntryKind kind = status.value().kind;
    if (kind != host::EntryKind::file) {
        throw ConversionError(kind == host::EntryKind::directory ? "access denied: a directory"
                                                                 : "access denied: not a regular file");
    }
    size_ = status.value().size;
}

int InputFile::read(char* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    while (got < size) {
        const host::Result<std::size_t> part = host_.read(file_, buffer + got, size - got);
        if (!part.ok()) return part.error().number;
        if (part.value() == 0) break;
        got += part.value();
    }
    return 0;
}

std::vector<std::uint8_t> read_host_file(const std::string& path) {
    InputFile file(path);
    const std::string too_large = "the file is too large (more than " + std::to_string(max_input_size >> 20) +
                                  " MiB)";
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (file.size() > static_cast<long long>(max_input_size)) throw ConversionError(too_large);
    // One byte more than the size says shows a file that grew meanwhile.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size()) + 1);
    std::size_t got = 0;
    if (const int error = file.read(reinterpret_cast<char*>(bytes.data()), bytes.size(), got)) {
        throw ConversionError(host_reason(error, path));
    }
    // A file reported as 10 bytes gets an 11-byte buffer; filling it means the file grew, and the
    // rest is read in blocks.
    if (got == bytes.size()) {
        std::uint8_t more[4096];
        std::size_t extra = 0;
        for (;;) {
            if (const int error = file.read(reinterpret_cast<char*>(more), sizeof more, extra)) {
                throw ConversionError(host_reason(error, path));
            }
            // Counts the new block before it is appended, so bytes never grows past the limit
            // here.
            if (bytes.size() + extra > max_input_size) throw ConversionError(too_large);
            bytes.insert(bytes.end(), more, more + extra);
            // InputFile::read stops short only at the end of the file.
            if (extra < sizeof more) break;
        }
        return bytes;
    }
    // Drops the spare byte, and more if the file shrank after its size was taken.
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
