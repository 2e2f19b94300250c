#pragma once
// The site's functions in the programs' module that the page calls, each
// named once, here: the build exports every function of this table
// (cmake/page_calls.cmake reads it), the loader gives each to the page's
// modules under its page name (the first column), and each definition
// (web/page_exports.cpp) must match its declaration below. The store's names
// and the links' codes, needed only when a file comes in or a link is made
// or opened, are the transfer module's (web/picture_calls.h).

// CALL(page name, result, function, parameters)
#define SITE_PAGE_CALLS(CALL) CALL(broughtInLimit, double, web_brought_in_limit, ())

#define SITE_PAGE_CALL_DECLARATION(page_name, result, function, parameters) result function parameters;
extern "C" {
SITE_PAGE_CALLS(SITE_PAGE_CALL_DECLARATION)
}
#undef SITE_PAGE_CALL_DECLARATION
