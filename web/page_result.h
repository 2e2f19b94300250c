#pragma once
// What a call of the page into a program or the transfer module gets back:
// one record in the module's memory, which the page reads right after the
// call (web/page/results.js) and which stays valid until the next call.

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "web/refusal.h"

namespace web {

enum Outcome : std::int32_t { done = 0, refused = 1, nearest_helps = 2 };

// As the page reads it: seven 32-bit fields, in this order.
struct PageResult {
    std::int32_t outcome;
    std::int32_t scale;         // the pixels a cell a picture was read at
    const char* message;        // why it was refused, or ""
    const std::uint8_t* bytes;  // the file or the pixels made
    std::int32_t size;
    std::int32_t width;  // a picture's size, in pixels
    std::int32_t height;
};
static_assert(sizeof(void*) != 4 || sizeof(PageResult) == 28, "the page reads seven 32-bit fields");

// What a result points into, kept until the next call.
struct PageReply {
    std::string message;
    std::string text;  // a name or a link's code, as bytes with a terminating zero
    std::vector<std::uint8_t> bytes;
    PageResult result{};
};

inline PageReply& last_reply() {
    static PageReply kept;
    return kept;
}

// Runs one step of a call; its refusal (or a lack of memory) becomes the
// result's outcome and message. Step fills in the reply.
template <class Step>
const PageResult* answer(Step step, const char* out_of_memory = "There is not enough memory for this file.") {
    PageReply& reply = last_reply();
    reply = PageReply{};
    reply.result.scale = 1;
    try {
        step(reply);
        reply.result.outcome = done;
    } catch (const Refusal& error) {
        reply = PageReply{};
        reply.message = error.what();
        reply.result.outcome = error.nearest_helps ? nearest_helps : refused;
    } catch (const std::bad_alloc&) {
        reply = PageReply{};
        reply.message = out_of_memory;
        reply.result.outcome = refused;
    }
    reply.result.message = reply.message.c_str();
    if (!reply.text.empty()) {
        reply.result.bytes = reinterpret_cast<const std::uint8_t*>(reply.text.c_str());
        reply.result.size = static_cast<std::int32_t>(reply.text.size());
    } else {
        reply.result.bytes = reply.bytes.data();
        reply.result.size = static_cast<std::int32_t>(reply.bytes.size());
    }
    return &reply.result;
}

}  // namespace web
