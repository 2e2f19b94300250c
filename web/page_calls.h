#pragma once
// The site's functions in the programs' module that the page calls, each
// named once, here: the build exports every function of this table
// (cmake/page_calls.cmake reads it), the loader gives each to the page's
// modules under its page name (the first column), and each definition
// (web/page_exports.cpp) must match its declaration below. Each returns one
// result (web/page_result.h).

#include <cstdint>

#include "web/page_result.h"

// CALL(page name, result, function, parameters)
#define SITE_PAGE_CALLS(CALL)                                                                                \
    CALL(storeName, const web::PageResult*, web_store_name, (const char* file_name))                         \
    CALL(numberedStoreName, const web::PageResult*, web_numbered_store_name, (const char* name, int number)) \
    CALL(broughtInLimit, double, web_brought_in_limit, ())                                                   \
    CALL(linkOfFile, const web::PageResult*, web_link_of_file,                                               \
         (const char* file_name, const char* bytes, int size))                                               \
    CALL(linkedName, const web::PageResult*, web_linked_name, (const char* code))                            \
    CALL(linkedFile, const web::PageResult*, web_linked_file, (const char* code))

#define SITE_PAGE_CALL_DECLARATION(page_name, result, function, parameters) result function parameters;
extern "C" {
SITE_PAGE_CALLS(SITE_PAGE_CALL_DECLARATION)
}
#undef SITE_PAGE_CALL_DECLARATION
