#pragma once
// Sprites into and out of the page's store in the converter's terms, over
// bytes: the browser decodes and encodes the PNG and reads and writes the
// store, these carry the pixels, so that a picture brought in becomes the SPT
// file `sptconv IN.png OUT.SPT` makes, and a sprite taken out has the pixels
// of `sptconv IN.SPT OUT.png`.

#include <string>
#include <string_view>

#include "tools/sptconv/rgba_image.h"

namespace web {

// The pixels of the PNG sptconv writes for the SPT file named spt_name with
// these bytes (scale 1, empty cells transparent). Throws
// sptconv::ConversionError with sptconv's message, "sptconv: NAME: ...".
sptconv::RgbaImage sprite_pixels(const std::string& spt_name, std::string_view spt_bytes);

// The SPT bytes for a decoded picture named png_name. Throws
// sptconv::ConversionError with sptconv's message.
std::string picture_to_spt(const std::string& png_name, const sptconv::RgbaImage& picture);

}  // namespace web
