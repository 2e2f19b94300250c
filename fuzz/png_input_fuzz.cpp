// Any bytes as sptconv's PNG input: decoding never fails other than by a
// ConversionError, reading only the rows the options need gives the cells
// that decoding the whole picture gives, and cells it accepts survive
// writing and reading back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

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

template <typename Decode>
std::optional<sptconv::CellPicture> cells_of(Decode decode, const sptconv::ImageOptions& options) {
    try {
        return sptconv::cells_from_image(decode(), options);
    } catch (const sptconv::ConversionError&) {
        return std::nullopt;
    }
}

// A picture whose whole decoding is refused may still have every row the
// options need intact, so only the other way round must agree.
void convert(const std::uint8_t* data, std::size_t size, const sptconv::ImageOptions& options) {
    const auto whole = cells_of([&] { return sptconv::decode_png(data, size); }, options);
    const auto fitted = cells_of([&] { return sptconv::decode_png_to_fit(data, size, options); }, options);
    if (whole && !(fitted && *fitted == *whole)) std::abort();
    if (fitted) check_round_trip(*fitted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    convert(data, size, {});
    sptconv::ImageOptions lenient;
    lenient.nearest = true;
    lenient.crop = true;
    convert(data, size, lenient);
    lenient.scale = 2;
    convert(data, size, lenient);
    return 0;
}
