/*
 * Both lookups walk the palette upward from colour 0, one demanding equality in all three
 * channels, the other keeping the smallest squared distance.
 */
#include "tools/sptconv/ega_colours.h"

#include "machine/geometry.h"

namespace sptconv {

std::optional<int> exact_ega_colour(Rgb rgb) {
    for (int colour = 0; colour < machine::colour_count; ++colour) {
        const Rgb entry = ega_rgb(colour);
        if (entry.red == rgb.red && entry.green == rgb.green && entry.blue == rgb.blue) {
            return colour;
        }
    }
    // pixel_colour turns this empty result into a refusal that suggests --nearest.
    return std::nullopt;
}

int nearest_ega_colour(Rgb rgb) {
    // With 8-bit channels the three squares sum to at most 3 * 65025 = 195075, which fits an int.
    const auto squared = [](int a, int b) { return (a - b) * (a - b); };
    int best = 0;
    int best_distance = -1;
    for (int colour = 0; colour < machine::colour_count; ++colour) {
        const Rgb entry = ega_rgb(colour);
        const int distance = squared(entry.red, rgb.red) + squared(entry.green, rgb.green) +
                             squared(entry.blue, rgb.blue);
        // A negative best_distance means nothing is chosen yet; the strict < keeps the earlier
        // colour on a tie.
        if (best_distance < 0 || distance < best_distance) {
            best = colour;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace sptconv
