#pragma once
// Whole files on the host, by their host paths.

#include <cstdint>
#include <string>
#include <vector>

namespace sptconv {

// Throws ConversionError with the host's reason.
std::vector<std::uint8_t> read_host_file(const std::string& path);

// Writes a temporary file beside path and renames it into place, so path is
// either replaced whole or left as it was. Throws ConversionError.
void replace_host_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace sptconv
