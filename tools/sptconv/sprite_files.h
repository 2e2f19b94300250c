#pragma once
// SPT files on the host, by their host paths, read and written as the
// bytes of spt_cells.h.

#include <string>

#include "tools/sptconv/cell_picture.h"
#include "tools/sptconv/spt_cells.h"

namespace sptconv {

// The stored rectangle, cell (0, 0) its top-left cell. Throws ConversionError
// for a file that cannot be read or is not a sprite of the editor's field.
// The file is read as it streams in: its size does not matter.
CellPicture read_sprite_file(const std::string& host_path);

// Writes the extent of the non-empty cells, as the editor's save does. An
// empty picture is refused; a refused or failed write leaves no file behind
// and an existing file as it was. Throws ConversionError.
void write_sprite_file(const std::string& host_path, const CellPicture& picture);

// Writes bytes made by spt_of_cells in the same way.
void write_spt_bytes(const std::string& host_path, const std::string& spt_bytes);

}  // namespace sptconv
