// The store's rules for files the page brings in (web/page/store_names.js
// calls these, as web/page_calls.h names them). The page reads and writes
// the store's files itself, and pictures go through the picture module.

#include <string>
#include <utility>

#include "web/bring_in_limit.h"
#include "web/page_calls.h"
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

// The largest file the page brings in, in bytes.
double web_brought_in_limit() { return static_cast<double>(web::max_brought_in_bytes); }
