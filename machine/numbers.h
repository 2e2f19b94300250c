#pragma once
// Number and text conversions of the console: rounding to integers (halves to
// even), integer part (towards minus infinity), number to text and back.

#include <string>
#include <string_view>

namespace machine {

int round_to_int(double value);            // 2.5 -> 2, 3.5 -> 4
int integer_part(double value);            // -0.5 -> -1
std::string number_to_text(double value);  // " 5", "-3", " 2.5"
// The leading decimal number in single precision, 0 if none.
double text_to_number(std::string_view text);
// Decimal form written into files: no blanks, "-" for negatives.
std::string number_in_file(double value);

}  // namespace machine
