#pragma once
// The web backend's functions that the page calls, each named once, here:
// the build exports every function of this table (cmake/page_calls.cmake
// reads it), the loader gives each to the page's modules under its page
// name (the first column), and each definition must match its declaration
// below. The site's calls are in web/page_calls.h.

// CALL(page name, result, function, parameters)
#define BACKEND_PAGE_CALLS(CALL)                                                         \
    CALL(keyDown, int, web_key_down, (const char* code, const char* key, int modifiers)) \
    CALL(fileArrived, void, web_file_arrived, (const char* path))                        \
    CALL(linkArrived, void, web_link_arrived, (const char* path))                        \
    CALL(pageConstants, const char*, web_page_constants, ())

#define BACKEND_PAGE_CALL_DECLARATION(page_name, result, function, parameters) result function parameters;
extern "C" {
BACKEND_PAGE_CALLS(BACKEND_PAGE_CALL_DECLARATION)
}
#undef BACKEND_PAGE_CALL_DECLARATION
