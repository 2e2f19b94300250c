#pragma once
// Pictures into and out of the page's store by sptconv's own code: a PNG
// brought in is decoded by sptconv's decoder and becomes the SPT file
// `sptconv IN.png OUT.SPT` makes (with nearest colours, what --nearest
// makes); one too large for the field whose pixels come in square blocks
// is read at the scale sptconv names for it, as `sptconv --scale N` reads
// it. A sprite taken out is the PNG `sptconv IN.SPT OUT.png --scale N`
// writes, byte for byte. The web page's picture module runs this code.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "web/refusal.h"

namespace web {

struct PictureBroughtIn {
    std::string spt;  // the SPT file's bytes
    int scale = 1;    // the pixels a cell side the picture was read at
};

// Throws Refusal. The picture's size is judged from its header before any
// pixel is decoded.
PictureBroughtIn spt_from_png(const std::string& png_name, const std::uint8_t* png, std::size_t size,
                              bool nearest_colours = false);

// Throws Refusal, also for a scale outside 1 to sptconv::max_scale (the page
// passes 0 for a scale that is not a whole number).
std::vector<std::uint8_t> png_from_spt(const std::string& spt_name, std::string_view spt, int scale);

}  // namespace web
