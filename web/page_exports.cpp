// The page's way to bring sprites in and out of its store (web/page/files.js
// calls these; the build exports them). The page reads and writes the store's
// files itself; these only convert bytes.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "web/sprite_transfer.h"
#include "web/store_name.h"

namespace {

enum Outcome { done = 0, refused = 1, nearest_helps = 2 };

// The last transfer's outcome, read by the page right after the call.
struct Transfer {
    std::string message;
    sptconv::RgbaImage picture;
    std::string spt;
    std::string name;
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
    } catch (const web::Refusal& error) {
        last.message = error.what();
        return error.nearest_helps ? nearest_helps : refused;
    } catch (const std::bad_alloc&) {
        last.message = "There is not enough memory for this file.";
        return refused;
    }
    return done;
}

}  // namespace

extern "C" {

// Each returns an Outcome; the message or the result is read right after.

// The pixels of an SPT file's bytes.
__attribute__((used)) int web_sprite_pixels(const char* spt_name, const char* bytes, int size) {
    return report([&](Transfer& last) {
        last.picture = web::sprite_pixels(spt_name, std::string_view(bytes, static_cast<std::size_t>(size)));
    });
}

// Whether a picture of this size can be read, before it is decoded.
__attribute__((used)) int web_check_picture_size(const char* png_name, double width, double height) {
    return report([&](Transfer&) {
        web::check_picture_size(png_name, static_cast<long long>(width), static_cast<long long>(height));
    });
}

// The SPT bytes of a decoded picture, with foreign colours refused or mapped
// to the nearest of the 16.
__attribute__((used)) int web_picture_to_spt(const char* png_name, const std::uint8_t* rgba, int width, int height,
                                             int nearest) {
    return report([&](Transfer& last) {
        sptconv::RgbaImage picture;
        picture.width = width;
        picture.height = height;
        const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        picture.rgba.assign(rgba, rgba + size);
        last.spt = web::picture_to_spt(png_name, picture, nearest != 0);
    });
}

// The store's name for a file brought in.
__attribute__((used)) int web_store_name(const char* file_name) {
    return report([&](Transfer& last) {
        web::StoreName named = web::store_name(file_name);
        if (named.name.empty()) throw web::Refusal(named.refusal, false);
        last.name = std::move(named.name);
    });
}

__attribute__((used)) const char* web_transfer_message() { return transfer().message.c_str(); }
__attribute__((used)) int web_transfer_width() { return transfer().picture.width; }
__attribute__((used)) int web_transfer_height() { return transfer().picture.height; }
__attribute__((used)) const std::uint8_t* web_transfer_pixels() { return transfer().picture.rgba.data(); }
__attribute__((used)) const char* web_transfer_spt() { return transfer().spt.data(); }
__attribute__((used)) int web_transfer_spt_size() { return static_cast<int>(transfer().spt.size()); }
__attribute__((used)) const char* web_transfer_name() { return transfer().name.c_str(); }

}  // extern "C"
