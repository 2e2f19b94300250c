/*
 * Converts between SPT bytes and plain RGBA pixels, leaving PNG coding to the caller. Both
 * directions pass through sptconv's cells, and its errors come out as Refusals under the file's
 * name.
 */
#include "web/sprite_transfer.h"

#include "tools/sptconv/cells_from_image.h"
#include "tools/sptconv/spt_cells.h"

namespace web {
namespace {

constexpr std::uint8_t opaque = 255;

}  // namespace

sptconv::RgbaImage sprite_pixels(const std::string& spt_name, std::string_view spt_bytes) {
    const sptconv::CellPicture cells = as_refusal(spt_name, [&] { return sptconv::cells_from_spt(spt_bytes); });
    sptconv::RgbaImage picture;
    picture.width = cells.width;
    picture.height = cells.height;
    picture.rgba.reserve(cells.cells.size() * 4);
    // Row by row, four bytes a pixel: in a picture 3 wide, pixel (1, 2) starts at byte 4 * (2 * 3
    // + 1) = 28.
    for (int y = 0; y < cells.height; ++y) {
        for (int x = 0; x < cells.width; ++x) {
            // Only the low four bits choose the colour, so 0x1C gives 12.
            const int colour = cells.at(x, y) & 0x0F;
            const sptconv::Rgb rgb = sptconv::ega_rgb(colour);
            // The palette's colour 0 is black, and transparent.
            picture.rgba.insert(picture.rgba.end(),
                                {rgb.red, rgb.green, rgb.blue, colour == 0 ? std::uint8_t{0} : opaque});
        }
    }
    return picture;
}

void check_picture_size(const std::string& png_name, long long width, long long height) {
    as_refusal(png_name, [&] { sptconv::check_picture_size(width, height); });
}

std::string picture_to_spt(const std::string& png_name, const sptconv::RgbaImage& picture, bool nearest_colours) {
    // Runs first, so an oversized picture is refused before its cells are read, even if the caller
    // made no check.
    check_picture_size(png_name, picture.width, picture.height);
    return as_refusal(png_name, [&] {
        sptconv::ImageOptions options;
        options.nearest = nearest_colours;
        return sptconv::spt_of_cells(sptconv::cells_from_image(picture, options));
    });
}

}  // namespace web
