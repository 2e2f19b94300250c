#pragma once
// The transfer module's functions that the page calls, each named once,
// here: pictures in and out (web/picture_exports.cpp), the store's names for
// files brought in and the links' codes (web/transfer_exports.cpp). The
// page loads the module only when a file comes in, a link is made or
// opened, or a picture goes out. the build exports every function of this table
// (cmake/page_calls.cmake reads it), the module gives each to the page
// under its page name (the first column), and each definition
// (web/picture_exports.cpp) must match its declaration below. Each returns
// one result (web/page_result.h).

#include <cstdint>

#include "web/page_result.h"

// CALL(page name, result, function, parameters)
#define PICTURE_PAGE_CALLS(CALL)                                                                             \
    CALL(sptFromPng, const web::PageResult*, web_spt_from_png,                                               \
         (const char* png_name, const std::uint8_t* png, int size, int nearest))                             \
    CALL(pngFromSpt, const web::PageResult*, web_png_from_spt,                                               \
         (const char* spt_name, const char* spt, int size, int scale))                                       \
    CALL(storeName, const web::PageResult*, web_store_name, (const char* file_name))                         \
    CALL(numberedStoreName, const web::PageResult*, web_numbered_store_name, (const char* name, int number)) \
    CALL(linkOfFile, const web::PageResult*, web_link_of_file,                                               \
         (const char* file_name, const char* bytes, int size))                                               \
    CALL(linkedName, const web::PageResult*, web_linked_name, (const char* code))                            \
    CALL(linkedFile, const web::PageResult*, web_linked_file, (const char* code))

#define PICTURE_PAGE_CALL_DECLARATION(page_name, result, function, parameters) result function parameters;
extern "C" {
PICTURE_PAGE_CALLS(PICTURE_PAGE_CALL_DECLARATION)
}
#undef PICTURE_PAGE_CALL_DECLARATION
