#pragma once
// Runs a program in the web page: the whole of the page's main function.
// Drive C:'s working directory is the page's persistent store, opened before
// the program starts; the page is told when the program has ended.

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"

namespace backends::web {

struct PageProgram {
    std::string name;  // as the page names it: <body data-program="...">
    std::function<void(console::Console&)> run;
};

// Runs the program the page names (the first one for a name not listed).
int run_in_page(const std::vector<PageProgram>& programs);

}  // namespace backends::web
