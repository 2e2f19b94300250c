#pragma once
// Matching true colours against the 16 EGA colours of the console's palette.

#include <optional>

#include "machine/colour.h"

namespace sptconv {

using machine::ega_rgb;
using machine::Rgb;

// The colour number whose palette entry is exactly rgb.
std::optional<int> exact_ega_colour(Rgb rgb);
// The colour number closest to rgb (squared distance; ties go to the lower number).
int nearest_ega_colour(Rgb rgb);

}  // namespace sptconv
