#pragma once
// The decimal number at the start of a text, read one character at a time:
// sign, digits, point, digits, exponent, as text_to_number reads them. Only
// what the value needs is kept (a bounded number of significant digits and
// counts), so a number millions of characters long takes no more memory
// than a short one.

#include <string>

namespace machine {

class NumberScanner {
public:
    // Characters after the number's end are ignored.
    void feed(char c);
    // The single-precision value the programs compute with (as a double);
    // 0 when no digit came; out-of-range values become infinity or 0 as
    // strtof makes them.
    double value() const;

private:
    enum class Phase { sign, whole, fraction, exponent_mark, exponent_sign, exponent, ended };

    void take_digit(char c, bool whole);

    Phase phase_ = Phase::sign;
    bool negative_ = false;
    bool any_digit_ = false;
    std::string significant_;        // digits from the first non-zero one, at most a bound
    bool dropped_non_zero_ = false;  // a non-zero digit beyond the bound
    long long point_ = 0;            // the value is 0.<significant_> x 10^point_
    bool exponent_negative_ = false;
    long long exponent_ = 0;  // saturates far beyond any double's range
};

}  // namespace machine
