// Reads a screenshot of a console window back as the 640 x 350 colour
// numbers it shows, and compares it with a picture the headless backend
// wrote. The picture sits letterboxed at 4:3 in the window; each screen
// pixel is read at the centre of the area it covers there and taken as the
// nearest of the 16 colours.
//
//   e2e_picture compare SHOT.png EXPECTED.png [SEEN.png]
//       exit 0 when every pixel agrees and the bars around the picture are
//       black; otherwise lists the first differences; SEEN.png gets the
//       colour numbers read from the screenshot
//   e2e_picture reduce SHOT.png SEEN.png
//   e2e_picture sample SHOT.png X Y      prints the RRGGBB shown for (X, Y)

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "machine/geometry.h"

namespace {

using machine::colour_count;
using machine::ega_palette;
using machine::screen_height;
using machine::screen_width;

// Differences past the tenth still count in the total and in the exit code; they just aren't
// listed.
constexpr int shown_differences = 10;
// A channel value of 16 still passes as black, 17 makes the pixel lit.
constexpr int bar_tolerance = 16;  // per channel, for "black"

// Pixels lie row by row from the top, three bytes each in the order red, green, blue, with no
// padding between rows. at() packs them as 0xRRGGBB, the form the palette comparison takes.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::uint32_t at(int x, int y) const {
        // The cast comes first so that the whole index is computed as size_t rather than int.
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return (p[0] << 16) | (p[1] << 8) | p[2];
    }
};

struct Box {
    int x, y, width, height;
};

using ColourNumbers = std::vector<std::uint8_t>;  // 640 x 350, row by row

Image load(const std::string& path) {
    png_image image{};
    // libpng's simplified reader expects a zeroed png_image with the version filled in and refuses
    // it otherwise.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw std::runtime_error("cannot read " + path + ": " + image.message);
    }
    // The format has to be set between the two libpng calls: begin has read the header by now, and
    // both PNG_IMAGE_SIZE and the decoding below depend on it. Greyscale, palette and 16-bit files
    // all come out as 8-bit RGB.
    image.format = PNG_FORMAT_RGB;
    Image out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        throw std::runtime_error("cannot decode " + path + ": " + image.message);
    }
    return out;
}

// As the headless backend dumps a frame.
void save(const ColourNumbers& picture, const std::string& path) {
    const auto page = std::make_unique<console::Page>();
    std::copy(picture.begin(), picture.end(), page->pixels.begin());
    if (!backends::headless::write_png(*page, path)) throw std::runtime_error("cannot write " + path);
}

// The largest 4:3 rectangle in the window, centred.
Box picture_box(const Image& shot) {
    int width = shot.width;
    int height = shot.width * 3 / 4;
    // The full width is tried first. A 1280 x 1024 window gives 1280 x 960 at (0, 32); a 1920 x
    // 1080 window would need a height of 1440, so the height decides instead and the box is 1440 x
    // 1080 at (240, 0).
    if (height > shot.height) {
        height = shot.height;
        width = shot.height * 4 / 3;
    }
    return {(shot.width - width) / 2, (shot.height - height) / 2, width, height};
}

// The largest difference in a single channel, not the sum of the three: 0x102030 against 0 gives
// 0x30.
int channel_distance(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        worst = std::max(worst,
                         std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return worst;
}

std::uint8_t nearest_colour(std::uint32_t rgb) {
    int best = 0;
    for (int colour = 1; colour < colour_count; ++colour) {
        // The strict comparison keeps the lower number on a tie. Some colour is returned however
        // far off the input is, so a badly wrong shade shows up only if it lands on another
        // number.
        if (channel_distance(rgb, ega_palette[colour]) < channel_distance(rgb, ega_palette[best])) {
            best = colour;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::uint32_t shown_at(const Image& shot, const Box& box, int x, int y) {
    // Adding 0.5 aims at the middle of the area. In a box 1440 wide a picture pixel covers 2.25
    // window pixels: x = 0 reads offset 1 (1.125 cut down) and x = 639 reads offset 1438, still
    // inside the box.
    const int window_x = box.x + static_cast<int>((x + 0.5) * box.width / screen_width);
    const int window_y = box.y + static_cast<int>((y + 0.5) * box.height / screen_height);
    return shot.at(window_x, window_y);
}

ColourNumbers reduce(const Image& shot) {
    const Box box = picture_box(shot);
    ColourNumbers picture(static_cast<std::size_t>(screen_width) * screen_height);
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            picture[y * screen_width + x] = nearest_colour(shown_at(shot, box, x, y));
        }
    }
    return picture;
}

ColourNumbers colour_numbers(const Image& expected) {
    // An expected picture is read pixel for pixel without scaling, so another size can't be
    // compared at all and ends in an exception.
    if (expected.width != screen_width || expected.height != screen_height) {
        throw std::runtime_error("the expected picture is not 640 x 350");
    }
    ColourNumbers picture(static_cast<std::size_t>(screen_width) * screen_height);
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            picture[y * screen_width + x] = nearest_colour(expected.at(x, y));
        }
    }
    return picture;
}

// Counts window pixels, not picture pixels, outside the same box that reduce() samples. A window
// of exactly 4:3 has no bars and gives 0.
int lit_bar_pixels(const Image& shot) {
    const Box box = picture_box(shot);
    int lit = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const bool inside = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
            if (!inside && channel_distance(shot.at(x, y), 0) > bar_tolerance) ++lit;
        }
    }
    return lit;
}

int compare(const std::string& shot_path, const std::string& expected_path, const std::string& seen_path) {
    const Image shot = load(shot_path);
    const ColourNumbers seen = reduce(shot);
    const ColourNumbers expected = colour_numbers(load(expected_path));
    // Written before the comparison, so the picture is there to look at when the pixels disagree.
    if (!seen_path.empty()) save(seen, seen_path);

    int differences = 0;
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            const int i = y * screen_width + x;
            if (seen[i] == expected[i]) continue;
            if (++differences <= shown_differences) {
                std::cout << "  (" << x << ", " << y << "): shown colour " << int(seen[i]) << ", expected "
                          << int(expected[i]) << "\n";
            }
        }
    }
    const int lit = lit_bar_pixels(shot);
    const Box box = picture_box(shot);
    std::cout << shot_path << ": window " << shot.width << " x " << shot.height << ", picture " << box.width
              << " x " << box.height << " at (" << box.x << ", " << box.y << "), " << differences
              << " pixels differ from " << expected_path << ", " << lit << " lit pixels in the bars\n";
    // Light in the bars fails the comparison even when the picture itself matches.
    return differences == 0 && lit == 0 ? 0 : 1;
}

// Prints the colour as the screenshot has it, before any rounding to the palette, which shows how
// far a shade is off.
int sample(const std::string& shot_path, int x, int y) {
    const Image shot = load(shot_path);
    // at() returns at most 24 bits, so six digits and the terminating zero fit.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", shown_at(shot, picture_box(shot), x, y));
    std::cout << hex << "\n";
    return 0;
}

int usage() {
    std::cerr << "usage: e2e_picture compare SHOT EXPECTED [SEEN] | reduce SHOT SEEN |"
                 " sample SHOT X Y\n";
    // The same code as for an exception in main, which keeps 1 for pictures that differ.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 3 && args.size() <= 4 && args[0] == "compare") {
            return compare(args[1], args[2], args.size() == 4 ? args[3] : "");
        }
        if (args.size() == 3 && args[0] == "reduce") {
            save(reduce(load(args[1])), args[2]);
            return 0;
        }
        // std::stoi throws on text that doesn't start with a number, and the handler below turns
        // that into a message and exit code 2.
        if (args.size() == 4 && args[0] == "sample") {
            return sample(args[1], std::stoi(args[2]), std::stoi(args[3]));
        }
    } catch (const std::exception& error) {
        std::cerr << "e2e_picture: " << error.what() << "\n";
        return 2;
    }
    return usage();
}
