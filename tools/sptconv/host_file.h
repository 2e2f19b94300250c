#pragma once
// Files on the host, named exactly as given: the input read, the outputs
// written. Every refusal is a ConversionError in the words the programs'
// file error dialog uses ("file not found", "path not found", ...).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_files.h"

namespace sptconv {

// The words for a failed host call on path (an errno value).
std::string host_reason(int error, const std::string& path);

// An input file, open for reading. Only a regular file is accepted: a FIFO
// would block and a device such as /dev/zero would never end.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    long long size() const { return size_; }
    // got < size only at the end; returns 0 or an errno value.
    int read(char* buffer, std::size_t size, std::size_t& got);

private:
    host::PosixFileSystem host_;
    host::Descriptor file_;  // after host_, which it must not outlive
    long long size_ = 0;
};

// No picture sptconv accepts comes near this.
constexpr std::size_t max_input_size = std::size_t{256} * 1024 * 1024;

// The whole input, refused beyond max_input_size before it is read.
std::vector<std::uint8_t> read_host_file(const std::string& path);

// Puts exactly bytes at path with the project's safe replace, so path is
// either replaced whole or left as it was. Every file sptconv writes goes
// through here.
void write_output_file(const std::string& path, std::string_view bytes);
inline void write_output_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    write_output_file(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace sptconv
