// The page's way to bring sprites in and out of its store (web/page/files.js,
// bring_in.js and links.js call these, as web/page_calls.h names them). The
// page reads and writes the store's files itself; these only convert bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "web/bring_in_limit.h"
#include "web/page_calls.h"
#include "web/sprite_links.h"
#include "web/sprite_transfer.h"
#include "web/store_name.h"

// The pixels of an SPT file's bytes.
const web::PageResult* web_sprite_pixels(const char* spt_name, const char* bytes, int size) {
    return web::answer([&](web::PageReply& reply) {
        sptconv::RgbaImage picture =
            web::sprite_pixels(spt_name, std::string_view(bytes, static_cast<std::size_t>(size)));
        reply.bytes = std::move(picture.rgba);
        reply.result.width = picture.width;
        reply.result.height = picture.height;
    });
}

// Whether a picture of this size can be read, before it is decoded.
const web::PageResult* web_check_picture_size(const char* png_name, double width, double height) {
    return web::answer([&](web::PageReply&) {
        web::check_picture_size(png_name, static_cast<long long>(width), static_cast<long long>(height));
    });
}

// The SPT bytes of a decoded picture, with foreign colours refused or mapped
// to the nearest of the 16.
const web::PageResult* web_picture_to_spt(const char* png_name, const std::uint8_t* rgba, int width, int height,
                                          int nearest) {
    return web::answer([&](web::PageReply& reply) {
        sptconv::RgbaImage picture;
        picture.width = width;
        picture.height = height;
        const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        picture.rgba.assign(rgba, rgba + size);
        const std::string spt = web::picture_to_spt(png_name, picture, nearest != 0);
        reply.bytes.assign(spt.begin(), spt.end());
    });
}

// The store's name for a file brought in.
const web::PageResult* web_store_name(const char* file_name) {
    return web::answer([&](web::PageReply& reply) {
        web::StoreName named = web::store_name(file_name);
        if (named.name.empty()) throw web::Refusal(named.refusal, false);
        reply.text = std::move(named.name);
    });
}

// Another name for a file kept beside one of the store's.
const web::PageResult* web_numbered_store_name(const char* name, int number) {
    return web::answer([&](web::PageReply& reply) { reply.text = web::numbered_store_name(name, number); });
}

// The largest file the page brings in, in bytes.
double web_brought_in_limit() { return static_cast<double>(web::max_brought_in_bytes); }

// The code of a link to the file, for the text after "#".
const web::PageResult* web_link_of_file(const char* file_name, const char* bytes, int size) {
    return web::answer([&](web::PageReply& reply) {
        reply.text = web::link_of_file(file_name, std::string_view(bytes, static_cast<std::size_t>(size)));
    });
}

// The store's name of the file a link's code holds.
const web::PageResult* web_linked_name(const char* code) {
    return web::answer([&](web::PageReply& reply) { reply.text = web::file_of_link(code).name; });
}

// The SPT bytes of the file a link's code holds.
const web::PageResult* web_linked_file(const char* code) {
    return web::answer([&](web::PageReply& reply) {
        const std::string spt = web::file_of_link(code).spt;
        reply.bytes.assign(spt.begin(), spt.end());
    });
}
