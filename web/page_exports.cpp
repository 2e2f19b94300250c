// The page's way to bring sprites in and out of its store (web/page_console.js
// calls these; the build exports them). The page reads and writes the store's
// files itself; these only convert bytes.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "tools/sptconv/conversion_error.h"
#include "web/sprite_transfer.h"

namespace {

// The last transfer's outcome, read by the page right after the call.
struct Transfer {
    std::string message;
    sptconv::RgbaImage picture;
    std::string spt;
};

Transfer& transfer() {
    static Transfer last;
    return last;
}

template <class Step>
int report(Step step) {
    Transfer& last = transfer();
    last = Transfer{};
    try {
        step(last);
    } catch (const sptconv::ConversionError& error) {
        last.message = error.what();
        return 1;
    } catch (const std::bad_alloc&) {
        last.message = "sptconv: out of memory";
        return 1;
    }
    return 0;
}

}  // namespace

extern "C" {

// The pixels of an SPT file's bytes: 0 with the picture ready, or 1 with the message.
__attribute__((used)) int web_sprite_pixels(const char* spt_name, const char* bytes, int size) {
    return report([&](Transfer& last) {
        last.picture = web::sprite_pixels(spt_name, std::string_view(bytes, static_cast<std::size_t>(size)));
    });
}

// The SPT bytes of a decoded picture: 0 with the bytes ready, or 1 with the message.
__attribute__((used)) int web_picture_to_spt(const char* png_name, const std::uint8_t* rgba, int width,
                                             int height) {
    return report([&](Transfer& last) {
        sptconv::RgbaImage picture;
        picture.width = width;
        picture.height = height;
        const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        picture.rgba.assign(rgba, rgba + size);
        last.spt = web::picture_to_spt(png_name, picture);
    });
}

__attribute__((used)) const char* web_transfer_message() { return transfer().message.c_str(); }
__attribute__((used)) int web_transfer_width() { return transfer().picture.width; }
__attribute__((used)) int web_transfer_height() { return transfer().picture.height; }
__attribute__((used)) const std::uint8_t* web_transfer_pixels() { return transfer().picture.rgba.data(); }
__attribute__((used)) const char* web_transfer_spt() { return transfer().spt.data(); }
__attribute__((used)) int web_transfer_spt_size() { return static_cast<int>(transfer().spt.size()); }

}  // extern "C"
