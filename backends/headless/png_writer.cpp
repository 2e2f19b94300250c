/*
 * Expands each colour number to three bytes through machine::ega_rgb and has libpng's simplified
 * interface write the whole buffer in one call.
 */
#include <png.h>

#include <vector>

#include "backends/headless/headless_backend.h"
#include "machine/colour.h"

namespace backends::headless {

bool write_png(const console::Page& picture, const std::string& path) {
    constexpr int channels = 3;
    std::vector<png_byte> rgb;
    rgb.reserve(picture.pixels.size() * channels);
    for (std::uint8_t colour : picture.pixels) {
        const machine::Rgb bytes = machine::ega_rgb(colour);
        rgb.insert(rgb.end(), {bytes.red, bytes.green, bytes.blue});
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = machine::screen_width;
    image.height = machine::screen_height;
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows are packed without padding, as the loop above
    // laid them out.
    const int written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    return written != 0;
}

}  // namespace backends::headless
