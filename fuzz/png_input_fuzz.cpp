// Any bytes as sptconv's PNG input: decoding never fails other than by a
// ConversionError, and cells it accepts survive writing and reading back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tools/sptconv/cells_from_image.h"
#include "tools/sptconv/conversion_error.h"
#include "tools/sptconv/png_decode.h"
#include "tools/sptconv/png_encode.h"

namespace {

void check_round_trip(const sptconv::CellPicture& cells) {
    const std::vector<std::uint8_t> bytes = sptconv::encode_png(cells, 1);
    const sptconv::RgbaImage image = sptconv::decode_png(bytes.data(), bytes.size());
    if (!(sptconv::cells_from_image(image, {}) == cells)) std::abort();
}

void convert(const sptconv::RgbaImage& image, const sptconv::ImageOptions& options) {
    try {
        check_round_trip(sptconv::cells_from_image(image, options));
    } catch (const sptconv::ConversionError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sptconv::RgbaImage image;
    try {
        image = sptconv::decode_png(data, size);
    } catch (const sptconv::ConversionError&) {
        return 0;
    }
    convert(image, {});
    sptconv::ImageOptions lenient;
    lenient.nearest = true;
    lenient.crop = true;
    convert(image, lenient);
    lenient.scale = 2;
    convert(image, lenient);
    return 0;
}
