/*
 * Chains sptconv's steps in both directions: PNG bytes are decoded, read as cells and written as
 * an SPT file, or an SPT file is read as cells and encoded as a PNG. The conversions run inside
 * as_refusal, so a ConversionError that leaves them reaches the caller as a Refusal that starts
 * with the file's name.
 */
#include "web/picture_transfer.h"

#include "tools/sptconv/cells_from_image.h"
#include "tools/sptconv/png_decode.h"
#include "tools/sptconv/png_encode.h"
#include "tools/sptconv/spt_cells.h"

namespace web {
namespace {

std::string spt_at_scale(const sptconv::RgbaImage& picture, sptconv::ImageOptions options, int scale) {
    options.scale = scale;
    return sptconv::spt_of_cells(sptconv::cells_from_image(picture, options));
}

}  // namespace

PictureBroughtIn spt_from_png(const std::string& png_name, const std::uint8_t* png, std::size_t size,
                              bool nearest_colours) {
    return as_refusal(png_name, [&] {
        sptconv::ImageOptions options;
        options.nearest = nearest_colours;
        const sptconv::RgbaImage picture = sptconv::decode_png_to_fit(png, size, options);
        try {
            return PictureBroughtIn{spt_at_scale(picture, options, 1), 1};
        } catch (const sptconv::ConversionError& error) {
            // Too large at one pixel a cell: the scale sptconv would suggest.
            if (error.scale_hint == 0) throw;
            // The decoded picture is reused and only the cells are read again; a ConversionError
            // from this second try also ends as a Refusal.
            return PictureBroughtIn{spt_at_scale(picture, options, error.scale_hint), error.scale_hint};
        }
    });
}

std::vector<std::uint8_t> png_from_spt(const std::string& spt_name, std::string_view spt, int scale) {
    if (scale < 1 || scale > sptconv::max_scale) {
        throw Refusal("Pixels per cell are a whole number from 1 to " + std::to_string(sptconv::max_scale) + ".",
                      false);
    }
    return as_refusal(spt_name, [&] { return sptconv::encode_png(sptconv::cells_from_spt(spt), scale); });
}

}  // namespace web
