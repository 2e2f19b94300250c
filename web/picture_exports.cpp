// Pictures in the page's transfer module: PNG in and out by sptconv's own
// code (web/picture_transfer.h), in a WebAssembly module of its own that the
// page loads only when a file is brought in, a link made or opened, or a
// picture downloaded. Each call gives one
// result, which the page reads from memory before its next call.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "web/picture_calls.h"
#include "web/picture_transfer.h"

namespace {

constexpr const char* out_of_memory = "There is not enough memory for this picture.";

}  // namespace

// The SPT file of a PNG brought in, with foreign colours refused or mapped
// to the nearest of the 16.
const web::PageResult* web_spt_from_png(const char* png_name, const std::uint8_t* png, int size, int nearest) {
    return web::answer(
        [&](web::PageReply& reply) {
            const web::PictureBroughtIn made =
                web::spt_from_png(png_name, png, static_cast<std::size_t>(size), nearest != 0);
            reply.bytes.assign(made.spt.begin(), made.spt.end());
            reply.result.scale = made.scale;
        },
        out_of_memory);
}

// The PNG of an SPT file at scale pixels a cell.
const web::PageResult* web_png_from_spt(const char* spt_name, const char* spt, int size, int scale) {
    return web::answer(
        [&](web::PageReply& reply) {
            reply.bytes =
                web::png_from_spt(spt_name, std::string_view(spt, static_cast<std::size_t>(size)), scale);
            reply.result.scale = scale;
        },
        out_of_memory);
}
