// The page's picture module: PNG in and out by sptconv's own code
// (web/picture_transfer.h), in a WebAssembly module of its own that the page
// loads only when a picture is brought in or downloaded. Each call gives one
// result, which the page reads from memory before its next call.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "web/picture_transfer.h"

namespace {

enum Outcome : std::int32_t { done = 0, refused = 1, nearest_helps = 2 };

// As the page reads it: five 32-bit fields (web/page/pictures.js).
struct Result {
    std::int32_t outcome;
    std::int32_t scale;         // the pixels a cell a picture was read at
    const char* message;        // why it was refused, or ""
    const std::uint8_t* bytes;  // the file made
    std::int32_t size;
};
static_assert(sizeof(void*) != 4 || sizeof(Result) == 20, "the page reads five 32-bit fields");

struct Last {
    std::string message;
    std::vector<std::uint8_t> bytes;
    Result result{};
};

Last& last() {
    static Last kept;
    return kept;
}

template <class Step>
const Result* report(Step step) {
    Last& kept = last();
    kept = Last{};
    kept.result.scale = 1;
    try {
        step(kept);
        kept.result.outcome = done;
    } catch (const web::Refusal& error) {
        kept.message = error.what();
        kept.result.outcome = error.nearest_helps ? nearest_helps : refused;
    } catch (const std::bad_alloc&) {
        kept.message = "There is not enough memory for this picture.";
        kept.result.outcome = refused;
    }
    kept.result.message = kept.message.c_str();
    kept.result.bytes = kept.bytes.data();
    kept.result.size = static_cast<std::int32_t>(kept.bytes.size());
    return &kept.result;
}

}  // namespace

extern "C" {

// The SPT file of a PNG brought in, with foreign colours refused or mapped
// to the nearest of the 16.
__attribute__((used)) const Result* web_spt_from_png(const char* png_name, const std::uint8_t* png, int size,
                                                     int nearest) {
    return report([&](Last& kept) {
        const web::PictureBroughtIn made =
            web::spt_from_png(png_name, png, static_cast<std::size_t>(size), nearest != 0);
        kept.bytes.assign(made.spt.begin(), made.spt.end());
        kept.result.scale = made.scale;
    });
}

// The PNG of an SPT file at scale pixels a cell.
__attribute__((used)) const Result* web_png_from_spt(const char* spt_name, const char* spt, int size, int scale) {
    return report([&](Last& kept) {
        kept.bytes = web::png_from_spt(spt_name, std::string_view(spt, static_cast<std::size_t>(size)), scale);
        kept.result.scale = scale;
    });
}

}  // extern "C"
