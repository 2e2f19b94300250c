#include "machine/number_scanner.h"

#include <algorithm>
#include <cstdlib>

namespace machine {
namespace {

// More significant digits than any float (or double) needs to round
// correctly; a non-zero digit beyond them is kept as one sticky digit.
constexpr std::size_t max_significant_digits = 800;
// Exponents beyond this already give infinity or zero.
constexpr long long max_exponent = 1000000000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void NumberScanner::take_digit(char c, bool whole) {
    any_digit_ = true;
    if (significant_.empty() && !dropped_non_zero_ && c == '0') {
        // Leading zeros carry no value; after the point they move it.
        if (!whole) point_ = std::max(point_ - 1, -max_exponent);
        return;
    }
    if (whole) point_ = std::min(point_ + 1, max_exponent);
    if (significant_.size() < max_significant_digits) {
        significant_ += c;
    } else if (c != '0') {
        dropped_non_zero_ = true;
    }
}

void NumberScanner::feed(char c) {
    switch (phase_) {
        case Phase::sign:
            phase_ = Phase::whole;
            if (c == '+' || c == '-') {
                negative_ = c == '-';
                return;
            }
            [[fallthrough]];
        case Phase::whole:
            if (is_digit(c)) return take_digit(c, true);
            if (c == '.') {
                phase_ = Phase::fraction;
                return;
            }
            break;
        case Phase::fraction:
            if (is_digit(c)) return take_digit(c, false);
            break;
        case Phase::exponent_mark:
        case Phase::exponent_sign:
            if (phase_ == Phase::exponent_mark && (c == '+' || c == '-')) {
                exponent_negative_ = c == '-';
                phase_ = Phase::exponent_sign;
                return;
            }
            if (!is_digit(c)) {
                phase_ = Phase::ended;
                return;
            }
            phase_ = Phase::exponent;
            [[fallthrough]];
        case Phase::exponent:
            if (is_digit(c)) {
                exponent_ = std::min(exponent_ * 10 + (c - '0'), max_exponent);
                return;
            }
            phase_ = Phase::ended;
            return;
        case Phase::ended: return;
    }
    // After the digits of the mantissa only an exponent may follow.
    phase_ = any_digit_ && (c == 'E' || c == 'e') ? Phase::exponent_mark : Phase::ended;
}

// The programs compute in single precision: "2.50000001" is 2.5 here.
// Rounded once, from the digits straight to single precision (through
// double first, a few values would be rounded twice).
double NumberScanner::value() const {
    if (!any_digit_) return 0;
    std::string text = negative_ ? "-0." : "0.";
    if (significant_.empty()) return std::strtof(text.append("0").c_str(), nullptr);
    text += significant_;
    if (dropped_non_zero_) text += '1';
    const long long exponent = exponent_negative_ ? -exponent_ : exponent_;
    text += "E" + std::to_string(point_ + exponent);
    return std::strtof(text.c_str(), nullptr);
}

}  // namespace machine
