// The one program of the web page: spredit or shipdemo, as the page asks,
// on the web backend, with drive C:'s working directory in the page's
// persistent store. Also the page's way to bring sprites in and out.

#include <emscripten.h>

#include <string>

#include "console/run.h"
#include "console/web/web_backend.h"
#include "demo/demo_loop.h"
#include "editor/editor.h"
#include "tools/sptconv/conversion_error.h"
#include "web/sprite_transfer.h"

// clang-format off
EM_ASYNC_JS(void, page_open_store, (), { await Module.page.openStore(); });
EM_JS(int, page_wants_shipdemo, (), { return Module.page.program === "shipdemo" ? 1 : 0; });
EM_JS(void, page_program_ended, (int exit_code), { Module.page.programEnded(exit_code); });
// clang-format on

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
EMSCRIPTEN_KEEPALIVE int web_sprite_pixels(const char* spt_path) {
    return report([&](Transfer& last) { last.picture = site::sprite_pixels(spt_path); });
}

// Stores a decoded picture as an SPT file: 0, or 1 with the message.
EMSCRIPTEN_KEEPALIVE int web_store_picture(const char* png_name, const std::uint8_t* rgba,
                                           int width, int height, const char* spt_path) {
    return report([&](Transfer&) {
        sptconv::RgbaImage picture;
        picture.width = width;
        picture.height = height;
        picture.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        site::store_picture(png_name, picture, spt_path);
    });
}

EMSCRIPTEN_KEEPALIVE const char* web_transfer_message() { return transfer().message.c_str(); }
EMSCRIPTEN_KEEPALIVE int web_transfer_width() { return transfer().picture.width; }
EMSCRIPTEN_KEEPALIVE int web_transfer_height() { return transfer().picture.height; }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_transfer_pixels() {
    return transfer().picture.rgba.data();
}

}  // extern "C"

int main() {
    page_open_store();
    console::web::WebBackend backend;
    const int exit_code = console::run_program(
        backend, page_wants_shipdemo() != 0 ? demo::run_shipdemo : editor::run_spredit);
    page_program_ended(exit_code);
    return exit_code;
}
