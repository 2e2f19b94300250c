#pragma once
// The picture of a frame as RGBA bytes (R, G, B, A in memory order), the
// layout of a browser's ImageData, with the text cursor laid over it.

#include <cstdint>

#include "console/backend.h"
#include "machine/geometry.h"

namespace backends::web {

// 640 x 350 pixels, four bytes each.
constexpr int frame_bytes = machine::screen_width * machine::screen_height * 4;

// out holds frame_bytes bytes.
void frame_to_rgba(const console::Frame& frame, bool cursor_lit, std::uint8_t* out);

}  // namespace backends::web
