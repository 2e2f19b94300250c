// The page's way to bring sprites in and out of its store (web/page_console.js
// calls these; the build exports them).

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "tools/sptconv/conversion_error.h"
#include "web/sprite_transfer.h"

namespace {

// The last transfer's outcome, read by the page right after the call.
struct Transfer {
    std::string message;
    sptconv::RgbaImage picture;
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

// 0 with the sprite's pixels ready, or 1 with the message.
__attribute__((used)) int web_sprite_pixels(const char* spt_path) {
    return report([&](Transfer& last) { last.picture = site::sprite_pixels(spt_path); });
}

// Stores a decoded picture as an SPT file: 0, or 1 with the message.
__attribute__((used)) int web_store_picture(const char* png_name, const std::uint8_t* rgba,
                                            int width, int height, const char* spt_path) {
    return report([&](Transfer&) {
        sptconv::RgbaImage picture;
        picture.width = width;
        picture.height = height;
        const std::size_t size =
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        picture.rgba.assign(rgba, rgba + size);
        site::store_picture(png_name, picture, spt_path);
    });
}

__attribute__((used)) const char* web_transfer_message() { return transfer().message.c_str(); }
__attribute__((used)) int web_transfer_width() { return transfer().picture.width; }
__attribute__((used)) int web_transfer_height() { return transfer().picture.height; }
__attribute__((used)) const std::uint8_t* web_transfer_pixels() {
    return transfer().picture.rgba.data();
}

}  // extern "C"
