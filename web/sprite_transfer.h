#pragma once
// Sprites into and out of the page's store in the converter's terms, over
// bytes: the browser decodes and encodes the PNG and reads and writes the
// store, these carry the pixels, so that a picture brought in becomes the SPT
// file `sptconv IN.png OUT.SPT` makes (with nearest colours, what
// `sptconv --nearest` makes), and a sprite taken out has the pixels of
// `sptconv IN.SPT OUT.png`. Refusals speak the page's words: the file's name
// and sptconv's reason, without the converter's options.

#include <string>
#include <string_view>

#include "tools/sptconv/rgba_image.h"
#include "web/refusal.h"

namespace web {

// The pixels of the PNG sptconv writes for the SPT file named spt_name with
// these bytes (scale 1, empty cells transparent). Throws Refusal.
sptconv::RgbaImage sprite_pixels(const std::string& spt_name, std::string_view spt_bytes);

// Throws Refusal (sptconv's size message) for a picture too large to read,
// before any of its pixels are decoded.
void check_picture_size(const std::string& png_name, long long width, long long height);

// The SPT bytes for a decoded picture named png_name. Throws Refusal.
std::string picture_to_spt(const std::string& png_name, const sptconv::RgbaImage& picture,
                           bool nearest_colours = false);

}  // namespace web
