/*
 * Checks the table that turns a named key and its modifiers into the string a program reads for
 * it. Keys without a character are compared with extended(scan code), and the scan codes are
 * written out here as the expected values. Comparisons go through codes, which makes unprintable
 * key strings readable in a failure message. The static assertions check a few entries at compile
 * time, before any test runs.
 */
#include "console/keys.h"

#include <gtest/gtest.h>

#include <string>

namespace console::keys {
namespace {

// The scan part is the character whose code is the scan code: F2 has 60, which is '<' in ASCII,
// and Alt+X has 45, which is '-'. Enter has no scan part.
static_assert(scan_part(f2) == "<");
static_assert(scan_part(alt_x) == "-");
static_assert(scan_part(enter).empty());
static_assert(extended(83) == del);

std::string codes(const std::string& s) {
    std::string out;
    // The cast keeps bytes above 127 from printing as negative numbers where char is signed, and
    // the space keeps the numbers apart: bytes 0 and 60 give "0 60 ".
    for (const char c : s) out += std::to_string(static_cast<unsigned char>(c)) + " ";
    return out;
}

// The three flags stand in the order Shift, Ctrl, Alt.
constexpr Modifiers plain{};
constexpr Modifiers shift{true, false, false};
constexpr Modifiers ctrl{false, true, false};
constexpr Modifiers alt{false, false, true};

TEST(KeyTable, FunctionKeysWithModifiersGiveTheirOwnScanCodes) {
    const Named function_keys[] = {Named::f1, Named::f2, Named::f3, Named::f4,  Named::f5,  Named::f6,
                                   Named::f7, Named::f8, Named::f9, Named::f10, Named::f11, Named::f12};
    // Scan codes of F1 to F12 alone, with Shift, with Ctrl and with Alt.
    const int first_ten[] = {59, 84, 94, 104};
    const int f11_f12[][2] = {{133, 134}, {135, 136}, {137, 138}, {139, 140}};
    const Modifiers modifiers[] = {plain, shift, ctrl, alt};
    const char* names[] = {"plain", "Shift", "Ctrl", "Alt"};
    for (int m = 0; m < 4; ++m) {
        for (int i = 0; i < 12; ++i) {
            // F1 to F10 have consecutive codes within each modifier, so Ctrl+F3 is 94 + 2 = 96.
            // F11 and F12 lie outside those runs and need their own table: Alt+F12 is
            // f11_f12[3][1] = 140.
            const int expected = i < 10 ? first_ten[m] + i : f11_f12[m][i - 10];
            EXPECT_EQ(codes(string_of(function_keys[i], modifiers[m])),
                      codes(extended(static_cast<unsigned char>(expected))))
                << names[m] << "+F" << i + 1;
        }
    }
}

TEST(KeyTable, NavigationAndEditingKeys) {
    const struct {
        const char* name;
        Named key;
        Modifiers modifiers;
        std::string expected;
    } cases[] = {
        {"Home", Named::home, plain, home},
        {"End", Named::end, plain, end},
        {"Insert", Named::insert, plain, insert},
        {"Delete", Named::del, plain, del},
        {"cursor up", Named::cursor_up, plain, cursor_up},
        {"cursor down", Named::cursor_down, plain, cursor_down},
        {"cursor left", Named::cursor_left, plain, cursor_left},
        {"cursor right", Named::cursor_right, plain, cursor_right},
        {"page up", Named::page_up, plain, page_up},
        {"page down", Named::page_down, plain, page_down},
        {"Ctrl+Home", Named::home, ctrl, extended(119)},
        {"Ctrl+End", Named::end, ctrl, extended(117)},
        {"Ctrl+Left", Named::cursor_left, ctrl, extended(115)},
        {"Ctrl+Right", Named::cursor_right, ctrl, extended(116)},
        {"Alt+Home", Named::home, alt, extended(151)},
        {"Alt+Delete", Named::del, alt, extended(163)},
        // The grey navigation keys give the plain key with Shift.
        {"Shift+Home", Named::home, shift, home},
        {"Shift+Left", Named::cursor_left, shift, cursor_left},
        {"Enter", Named::enter, plain, enter},
        {"Shift+Enter", Named::enter, shift, enter},
        {"Esc", Named::escape, plain, escape},
        {"Backspace", Named::backspace, plain, backspace},
        {"Ctrl+Backspace types nothing", Named::backspace, ctrl, ""},
        {"Tab", Named::tab, plain, tab},
        {"Shift+Tab", Named::tab, shift, extended(15)},
        {"Alt takes precedence over Ctrl", Named::home, Modifiers{false, true, true}, extended(151)},
        {"Ctrl takes precedence over Shift", Named::end, Modifiers{true, true, false}, extended(117)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codes(string_of(c.key, c.modifiers)), codes(c.expected)) << c.name;
    }
}

// Shift is left out because Shift+Home and Shift+Left give the plain key, which is in the list.
TEST(KeyTable, AModifiedKeyIsNeverTheKeyTheProgramsActOn) {
    const std::string acted_on[] = {f1,  f2,  f3,   f4,  f5,     f6,  f7,          f8,           f9,   f10,
                                    f11, f12, home, end, insert, del, cursor_left, cursor_right, alt_x};
    // The loop casts every number from 0 to page_down to a key, so page_down has to stay the last
    // enumerator for new keys to be covered.
    for (int k = 0; k <= static_cast<int>(Named::page_down); ++k) {
        for (const Modifiers& m : {ctrl, alt}) {
            const std::string s = string_of(static_cast<Named>(k), m);
            for (const std::string& key : acted_on) {
                EXPECT_NE(codes(s), codes(key)) << "key " << k << (m.ctrl ? " with Ctrl" : " with Alt");
            }
        }
    }
}

TEST(KeyTable, AltLetters) {
    EXPECT_EQ(codes(alt_letter('x')), codes(alt_x));
    EXPECT_EQ(codes(alt_letter('X')), codes(alt_x));
    // The codes follow the position of the keys on the keyboard and not the alphabet, so 'q' has
    // 16 and 'a' has 30.
    EXPECT_EQ(codes(alt_letter('q')), codes(extended(16)));
    EXPECT_EQ(codes(alt_letter('a')), codes(extended(30)));
    EXPECT_EQ(codes(alt_letter('m')), codes(extended(50)));
    EXPECT_EQ(codes(alt_letter('z')), codes(extended(44)));
    // '@' and '[' are the ASCII neighbours of 'A' and 'Z' and catch a range check that is off by
    // one. '\x84' is negative where char is signed, so it also tests the conversion to a table
    // index.
    for (const char other : {'1', ' ', '@', '[', '\0', '\x84'}) {
        EXPECT_EQ(alt_letter(other), "") << static_cast<int>(other);
    }
}

}  // namespace
}  // namespace console::keys
