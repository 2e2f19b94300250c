#pragma once
// Sprites into and out of the page's store in the converter's terms: the
// browser decodes and encodes the PNG, these carry its pixels, so that a
// picture brought in becomes the SPT file `sptconv IN.png OUT.SPT` makes,
// and a sprite taken out has the pixels of `sptconv IN.SPT OUT.png`.

#include <string>

#include "tools/sptconv/rgba_image.h"

namespace site {

// The pixels of the PNG sptconv writes for the SPT file at spt_path (scale
// 1, empty cells transparent). Throws sptconv::ConversionError with
// sptconv's message, "sptconv: NAME: ...".
sptconv::RgbaImage sprite_pixels(const std::string& spt_path);

// Writes the SPT file for a decoded picture named png_name. Throws
// sptconv::ConversionError with sptconv's message; nothing is written then.
void store_picture(const std::string& png_name, const sptconv::RgbaImage& picture,
                   const std::string& spt_path);

}  // namespace site
