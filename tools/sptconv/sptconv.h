#pragma once
// The whole of sptconv behind its command line, for main and for the tests.

#include <ostream>
#include <string>
#include <vector>

namespace sptconv {

constexpr int exit_done = 0;
constexpr int exit_refused = 1;
constexpr int exit_usage = 2;

// arguments: everything after the program name. Messages go to err, the help
// text to out.
int run_sptconv(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace sptconv
