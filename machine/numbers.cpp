#include "machine/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "machine/number_scanner.h"

namespace machine {

namespace {

constexpr float largest_plain_whole = 16777216;  // 2^24

// Values beyond the range of int saturate instead of overflowing.
int saturate(double whole) {
    if (std::isnan(whole)) return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (whole <= lowest) return std::numeric_limits<int>::min();
    if (whole >= highest) return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

// The fewest significant digits that give the same single-precision value.
std::string shortest_digits(float value) {
    constexpr int max_float_digits = 9;
    char buffer[32];
    for (int digits = 1; digits <= max_float_digits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

// "0.5" is shown as ".5", "1e+10" as "1E+10".
std::string tidy(std::string text) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t start = negative ? 1 : 0;
    if (text.compare(start, 2, "0.") == 0) text.erase(start, 1);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

}  // namespace

int round_to_int(double value) {
    // nearbyint in the default rounding mode sends halves to the even neighbour.
    return saturate(std::nearbyint(value));
}

int integer_part(double value) { return saturate(std::floor(value)); }

std::string number_in_file(double value) {
    const float single = static_cast<float>(value);
    if (single == 0) return "0";
    // Whole numbers that single precision holds exactly are written out in
    // full rather than with an exponent.
    if (std::fabs(single) < largest_plain_whole && single == std::trunc(single)) {
        return std::to_string(static_cast<long>(single));
    }
    return tidy(shortest_digits(single));
}

std::string number_to_text(double value) {
    const std::string digits = number_in_file(value);
    return digits[0] == '-' ? digits : " " + digits;
}

double text_to_number(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    NumberScanner scanner;
    for (const char c : text.substr(start)) scanner.feed(c);
    return scanner.value();
}

}  // namespace machine
