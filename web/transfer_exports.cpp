// The store's rules for files the page brings in, and the codes of links
// (web/page/store_names.js and links.js call these, as web/picture_calls.h
// names them), in the transfer module the page loads when a file comes in or
// a link is made or opened. The page reads and writes the store's files
// itself.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "web/picture_calls.h"
#include "web/refusal.h"
#include "web/sprite_links.h"
#include "web/store_name.h"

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
