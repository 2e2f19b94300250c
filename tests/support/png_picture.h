#pragma once
// A stored reference picture read back: a 640 x 350 PNG in the 16 EGA
// colours (as backends::headless::write_png writes one), as colour numbers.

#include <optional>
#include <string>

#include "console/page.h"

namespace test_support {

// The picture, or nothing when the file cannot be read, is of another size
// or holds a colour that is none of the 16.
std::optional<console::Page> read_png_picture(const std::string& path);

}  // namespace test_support
