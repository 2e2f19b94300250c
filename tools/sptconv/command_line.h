#pragma once
// The command line of sptconv.

#include <stdexcept>
#include <string>
#include <vector>

namespace sptconv {

enum class Direction { spt_to_png, png_to_spt };

struct Options {
    bool help = false;
    bool version = false;
    Direction direction = Direction::spt_to_png;
    std::string input;
    std::string output;
    int scale = 1;
    bool nearest = false;
    bool crop = false;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The arguments after the program name. The output's extension (.png or
// .spt, any case) picks the direction. Throws UsageError.
Options parse_command_line(const std::vector<std::string>& arguments);

extern const char* const usage_text;

}  // namespace sptconv
