/*
 * Pins down the conversions between double, int and text with tables of inputs and expected
 * results. Each table test loops over its pairs and streams the input into the failure message, so
 * a failing row names itself while EXPECT_EQ lets the later rows run. The tests share no state, so
 * a new case is just one more row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "machine/numbers.h"

namespace machine {
namespace {

// Ties go to the even integer, so 2.5 gives 2 while 3.5 gives 4; std::round would give 3 for the
// first.
TEST(Numbers, RoundToIntSendsHalvesToTheEvenNeighbour) {
    const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4},    {-2.5, -2}, {-3.5, -4}, {0.5, 0},
                                            {1.5, 2}, {2.4999, 2}, {2.51, 3},  {-0.4, 0},  {7, 7}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(round_to_int(value), expected) << value;
}

// The direction is toward minus infinity: -3.01 must give -4, where a cast to int would truncate
// to -3.
TEST(Numbers, IntegerPartRoundsDown) {
    const std::pair<double, int> cases[] = {{-0.5, -1}, {0.5, 0}, {2.99, 2}, {-3, -3}, {-3.01, -4}, {291.5, 291}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(integer_part(value), expected) << value;
}

// Converting NaN or an out-of-range double to int is undefined behaviour in C++, so these inputs
// need a defined result: the nearer int limit, or 0 for NaN.
TEST(Numbers, HugeValuesSaturateInsteadOfOverflowing) {
    EXPECT_EQ(round_to_int(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(integer_part(-1e30), std::numeric_limits<int>::min());
    EXPECT_EQ(round_to_int(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Numbers, NumberToTextIsShortestWithASignPlace) {
    // A blank stands where a minus would go, the zero before the point is dropped (-0.5 becomes
    // "-.5"), and negative zero prints like plain zero.
    const std::pair<double, const char*> cases[] = {
        {5, " 5"},           {-3, "-3"},      {0, " 0"},          {2.5, " 2.5"},    {-0.5, "-.5"},
        {0.1, " .1"},        {1.25, " 1.25"}, {1e7, " 10000000"}, {1e20, " 1E+20"}, {0.00001, " 1E-05"},
        {123456, " 123456"}, {100, " 100"},   {-0.0, " 0"}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(number_to_text(value), expected) << value;
}

TEST(Numbers, NumberInFileHasNoBlanks) {
    const std::pair<double, const char*> cases[] = {{49, "49"}, {0, "0"}, {-7, "-7"}, {2.25, "2.25"}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(number_in_file(value), expected) << value;
}

TEST(Numbers, TextToNumberReadsTheLeadingNumber) {
    // Reading stops at the first character that cannot continue the number, so "12 34" gives 12,
    // and an exponent mark without digits is ignored, so "3e" gives 3. Text without a leading
    // number yields 0.
    const std::pair<const char*, double> cases[] = {{"42", 42},
                                                    {"  7,3", 7},
                                                    {"-12abc", -12},
                                                    {"+3", 3},
                                                    {".5", 0.5},
                                                    {"1.25E2", 125},
                                                    {"3e", 3},
                                                    {"", 0},
                                                    {"abc", 0},
                                                    {"-", 0},
                                                    {".", 0},
                                                    {"\t9", 9},
                                                    {"12 34", 12},
                                                    {"1e999", HUGE_VAL},
                                                    // single precision, as the programs compute
                                                    {"2.50000001", 2.5},
                                                    {"0.1", 0.1f},
                                                    {"16777217", 16777216},
                                                    {"1e39", HUGE_VAL},
                                                    {"1e-46", 0}};
    // The last rows fail if the value is kept in double precision: 16777217 is 2^24 + 1, which a
    // float cannot hold, and 1e39 fits a double but overflows a float to infinity.
    for (const auto& [text, expected] : cases) EXPECT_EQ(text_to_number(text), expected) << '"' << text << '"';
}

}  // namespace
}  // namespace machine
