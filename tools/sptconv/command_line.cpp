/*
 * Turns the argument list into Options, or throws UsageError with the reason. One pass from left
 * to right gathers flags and file names in any order; the direction is then taken from the two
 * names' endings, and last the flags are checked against it. A request for help or the version
 * returns at once with the names unset, so a caller must test those two flags before using the
 * names.
 */
#include "tools/sptconv/command_line.h"

#include <algorithm>
#include <cctype>

#include "tools/sptconv/cells_from_image.h"

namespace sptconv {

// The 64 and the 50 x 43 are written out here, so a change to max_scale or the field size must be
// made in this text as well.
const char* const usage_text =
    "usage: sptconv IN.SPT OUT.png [--scale N]\n"
    "       sptconv IN.png OUT.SPT [--scale N] [--nearest] [--crop]\n"
    "\n"
    "Converts a sprite file to an indexed PNG in the 16 EGA colours (colour 0\n"
    "transparent), or a PNG back to the sprite file the editor would save for it.\n"
    "\n"
    "  --scale N   each cell is N x N pixels (1 to 64, default 1)\n"
    "  --nearest   map colours other than the 16 EGA colours to the nearest one\n"
    "  --crop      keep the top-left 50 x 43 cells of a larger picture\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Exit status: 0 done, 1 input refused (nothing written), 2 usage error.\n";

namespace {

// Without the size test, a text shorter than the suffix would put the start of the comparison
// before the text's beginning.
bool ends_with_ignoring_case(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(
        suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()), [](char a, char b) {
            // The casts matter because std::tolower is undefined for a negative char, which bytes
            // above 127 can be.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
}

int parse_scale(const std::string& text) {
    // Three digits at most keep std::stoi from overflowing. Signs and spaces are refused, while
    // leading zeros pass: "064" is 64.
    const bool digits = !text.empty() && text.size() <= 3 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    // Malformed text becomes 0, which is out of range, so it shares the error below with numbers
    // such as 0 or 65.
    const int scale = digits ? std::stoi(text) : 0;
    if (scale < 1 || scale > max_scale) {
        throw UsageError("--scale takes a whole number from 1 to " + std::to_string(max_scale) + ", not \"" +
                         text + "\"");
    }
    return scale;
}

Direction direction_of(const std::string& input, const std::string& output) {
    const bool png_out = ends_with_ignoring_case(output, ".png");
    const bool spt_out = ends_with_ignoring_case(output, ".spt");
    if (!png_out && !spt_out) throw UsageError("the output name must end in .png or .SPT");
    // The output's ending alone decides the direction. The input is refused only when it has that
    // same ending, so "ship.dat" to "ship.png" counts as a sprite to read.
    if (ends_with_ignoring_case(input, png_out ? ".png" : ".spt")) {
        throw UsageError("input and output are of the same kind");
    }
    return png_out ? Direction::spt_to_png : Direction::png_to_spt;
}

}  // namespace

Options parse_command_line(const std::vector<std::string>& arguments) {
    Options options;
    std::vector<std::string> names;
    bool options_ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An empty argument and a lone "-" count as names, and after "--" so does everything else,
        // which allows file names that begin with a dash.
        if (options_ended || argument.empty() || argument[0] != '-' || argument == "-") {
            names.push_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
            // Arguments after this one are not looked at, but a bad one before it has already
            // thrown.
            return options;
        } else if (argument == "--version") {
            options.version = true;
            return options;
        } else if (argument == "--nearest") {
            options.nearest = true;
        } else if (argument == "--crop") {
            options.crop = true;
        } else if (argument == "--scale") {
            if (i + 1 == arguments.size()) throw UsageError("--scale needs a number");
            // Stepping i past the number keeps it from being taken as a file name on the next
            // turn. When the option is repeated, the last value wins.
            options.scale = parse_scale(arguments[++i]);
        } else if (argument.rfind("--scale=", 0) == 0) {
            options.scale = parse_scale(argument.substr(8));
        } else {
            throw UsageError("unknown option " + argument);
        }
    }
    if (names.size() != 2) throw UsageError("give one input and one output file");
    options.input = names[0];
    options.output = names[1];
    options.direction = direction_of(options.input, options.output);
    // This has to wait until the loop is over, since the flags may come before the names that
    // settle the direction.
    if (options.direction == Direction::spt_to_png && (options.nearest || options.crop)) {
        throw UsageError("--nearest and --crop apply when reading a PNG");
    }
    return options;
}

}  // namespace sptconv
