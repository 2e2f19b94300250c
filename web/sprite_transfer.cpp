#include "web/sprite_transfer.h"

#include "tools/sptconv/cells_from_image.h"
#include "tools/sptconv/conversion_error.h"
#include "tools/sptconv/spt_cells.h"

namespace web {
namespace {

constexpr std::uint8_t opaque = 255;

// As sptconv reports a refusal: under the name of the file at fault.
template <class Step>
auto concerning(const std::string& name, Step step) -> decltype(step()) {
    try {
        return step();
    } catch (const sptconv::ConversionError& error) {
        throw sptconv::ConversionError("sptconv: " + name + ": " + error.what());
    }
}

}  // namespace

sptconv::RgbaImage sprite_pixels(const std::string& spt_name, std::string_view spt_bytes) {
    const sptconv::CellPicture cells = concerning(spt_name, [&] { return sptconv::cells_from_spt(spt_bytes); });
    sptconv::RgbaImage picture;
    picture.width = cells.width;
    picture.height = cells.height;
    picture.rgba.reserve(cells.cells.size() * 4);
    for (int y = 0; y < cells.height; ++y) {
        for (int x = 0; x < cells.width; ++x) {
            const int colour = cells.at(x, y) & 0x0F;
            const sptconv::Rgb rgb = sptconv::ega_rgb(colour);
            // The palette's colour 0 is black, and transparent.
            picture.rgba.insert(picture.rgba.end(),
                                {rgb.red, rgb.green, rgb.blue, colour == 0 ? std::uint8_t{0} : opaque});
        }
    }
    return picture;
}

std::string picture_to_spt(const std::string& png_name, const sptconv::RgbaImage& picture) {
    return concerning(png_name, [&] {
        sptconv::check_picture_size(picture.width, picture.height);
        return sptconv::spt_of_cells(sptconv::cells_from_image(picture, sptconv::ImageOptions{}));
    });
}

}  // namespace web
