#include "web/sprite_transfer.h"


#include "tools/sptconv/cells_from_image.h"
#include "tools/sptconv/conversion_error.h"
#include "tools/sptconv/extent.h"
#include "tools/sptconv/png_decode.h"
#include "tools/sptconv/sprite_files.h"

namespace site {
namespace {

constexpr std::uint8_t opaque = 255;

std::string base_name(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// As sptconv reports a refusal: under the name of the file at fault.
template <class Step>
auto concerning(const std::string& name, Step step) -> decltype(step()) {
    try {
        return step();
    } catch (const sptconv::ConversionError& error) {
        throw sptconv::ConversionError("sptconv: " + name + ": " + error.what());
    }
}

void check_size(const sptconv::RgbaImage& picture) {
    if (picture.width > sptconv::max_png_dimension || picture.height > sptconv::max_png_dimension) {
        throw sptconv::ConversionError(
            "the picture is " + std::to_string(picture.width) + " x " +
            std::to_string(picture.height) + " pixels; at most " +
            std::to_string(sptconv::max_png_dimension) + " x " +
            std::to_string(sptconv::max_png_dimension) + " can be read");
    }
}

}  // namespace

sptconv::RgbaImage sprite_pixels(const std::string& spt_path) {
    const sptconv::CellPicture cells =
        concerning(base_name(spt_path), [&] { return sptconv::read_sprite_file(spt_path); });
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
                                {rgb.red, rgb.green, rgb.blue,
                                 colour == 0 ? std::uint8_t{0} : opaque});
        }
    }
    return picture;
}

void store_picture(const std::string& png_name, const sptconv::RgbaImage& picture,
                   const std::string& spt_path) {
    const sptconv::CellPicture cells = concerning(png_name, [&] {
        check_size(picture);
        sptconv::CellPicture read = sptconv::cells_from_image(picture, sptconv::ImageOptions{});
        if (!sptconv::find_extent(read)) throw sptconv::ConversionError(sptconv::nothing_to_save);
        return read;
    });
    concerning(base_name(spt_path), [&] { sptconv::write_sprite_file(spt_path, cells); });
}

}  // namespace site
