#include "tools/sptconv/sprite_files.h"

#include "machine/cp437.h"
#include "tools/sptconv/conversion_error.h"
#include "tools/sptconv/host_file.h"

namespace sptconv {
namespace {

// SPT files are opened by name from the programs, which see names in code
// page 437; a name outside it could never be loaded there.
void check_spt_name(const std::string& host_path) {
    const auto slash = host_path.find_last_of('/');
    const std::string name = slash == std::string::npos ? host_path : host_path.substr(slash + 1);
    if (machine::cp437_to_utf8(machine::utf8_to_cp437(name)) != name) {
        throw ConversionError("the file name holds characters that SPT file names cannot carry");
    }
}

}  // namespace

CellPicture read_sprite_file(const std::string& host_path) {
    InputFile file(host_path);
    return cells_from_spt(
        [&file](char* buffer, std::size_t size, std::size_t& got) { return file.read(buffer, size, got); });
}

void write_sprite_file(const std::string& host_path, const CellPicture& picture) {
    write_spt_bytes(host_path, spt_of_cells(picture));
}

void write_spt_bytes(const std::string& host_path, const std::string& spt_bytes) {
    check_spt_name(host_path);
    write_output_file(host_path, spt_bytes);
}

}  // namespace sptconv
