#pragma once
// Sprite cells from SPT bytes and back, with the shared SPT reader and
// writer over plain bytes: no console, no file, no libpng.

#include <string>
#include <string_view>

#include "machine/record_reader.h"
#include "tools/sptconv/cell_picture.h"

namespace sptconv {

// The stored rectangle, cell (0, 0) its top-left cell, from bytes as they
// stream in (read_bytes as for machine::RecordReader). Throws
// ConversionError for bytes that are not a sprite of the editor's field.
CellPicture cells_from_spt(const machine::RecordReader::ReadBytes& read_bytes);
CellPicture cells_from_spt(std::string_view bytes);

// The bytes the editor's save writes for the picture: the extent of its
// non-empty cells. Throws ConversionError for an empty one.
std::string spt_of_cells(const CellPicture& picture);

}  // namespace sptconv
