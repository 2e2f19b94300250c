#include "console/keys.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace console::keys {
namespace {

// What each key gives alone and with Shift, Ctrl or Alt. A zero scan code
// with a zero character means the combination gives nothing.
struct Variant {
    char character;      // an ordinary key's character, else 0
    unsigned char scan;  // an extended key's scan code
};

struct Row {
    Named key;
    std::string_view name;  // as browsers name the key (KeyboardEvent.key)
    Variant plain, shift, ctrl, alt;
};

constexpr Variant ext(int scan) { return {'\0', static_cast<unsigned char>(scan)}; }
constexpr Variant chr(char c) { return {c, 0}; }
// A key string named in keys.h.
constexpr Variant of(Key key) { return key.size() == 1 ? chr(key[0]) : ext(static_cast<unsigned char>(key[1])); }
constexpr Variant none{'\0', 0};

// Shift with the grey navigation keys gives the plain key on that keyboard.
constexpr std::array<Row, 26> rows{{
    {Named::f1, "F1", of(f1), ext(84), ext(94), ext(104)},
    {Named::f2, "F2", of(f2), ext(85), ext(95), ext(105)},
    {Named::f3, "F3", of(f3), ext(86), ext(96), ext(106)},
    {Named::f4, "F4", of(f4), ext(87), ext(97), ext(107)},
    {Named::f5, "F5", of(f5), ext(88), ext(98), ext(108)},
    {Named::f6, "F6", of(f6), ext(89), ext(99), ext(109)},
    {Named::f7, "F7", of(f7), ext(90), ext(100), ext(110)},
    {Named::f8, "F8", of(f8), ext(91), ext(101), ext(111)},
    {Named::f9, "F9", of(f9), ext(92), ext(102), ext(112)},
    {Named::f10, "F10", of(f10), ext(93), ext(103), ext(113)},
    {Named::f11, "F11", of(f11), ext(135), ext(137), ext(139)},
    {Named::f12, "F12", of(f12), ext(136), ext(138), ext(140)},
    {Named::home, "Home", of(home), of(home), ext(119), ext(151)},
    {Named::end, "End", of(end), of(end), ext(117), ext(159)},
    {Named::insert, "Insert", of(insert), of(insert), ext(146), ext(162)},
    {Named::del, "Delete", of(del), of(del), ext(147), ext(163)},
    {Named::cursor_up, "ArrowUp", of(cursor_up), of(cursor_up), ext(141), ext(152)},
    {Named::cursor_down, "ArrowDown", of(cursor_down), of(cursor_down), ext(145), ext(160)},
    {Named::cursor_left, "ArrowLeft", of(cursor_left), of(cursor_left), ext(115), ext(155)},
    {Named::cursor_right, "ArrowRight", of(cursor_right), of(cursor_right), ext(116), ext(157)},
    {Named::page_up, "PageUp", of(page_up), of(page_up), ext(132), ext(153)},
    {Named::page_down, "PageDown", of(page_down), of(page_down), ext(118), ext(161)},
    {Named::enter, "Enter", of(enter), of(enter), chr('\n'), ext(28)},
    {Named::escape, "Escape", of(escape), of(escape), of(escape), ext(1)},
    // Ctrl+Backspace gave character 127 there, which a text field would
    // take as a typed character: here it gives nothing.
    {Named::backspace, "Backspace", of(backspace), of(backspace), none, ext(14)},
    {Named::tab, "Tab", of(tab), ext(15), ext(148), ext(165)},
}};

// The scan codes of the letter keys, 'a' to 'z'.
constexpr std::array<unsigned char, 26> letter_scan_codes{
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,
};
static_assert(extended(letter_scan_codes['x' - 'a']) == alt_x, "Alt+X is Alt with the X key");

std::string string_of(Variant v) {
    if (v.character != '\0') return std::string(1, v.character);
    if (v.scan == 0) return "";
    return extended(v.scan);
}

Variant variant_of(const Row& row, Modifiers modifiers) {
    if (modifiers.alt) return row.alt;
    if (modifiers.ctrl) return row.ctrl;
    if (modifiers.shift) return row.shift;
    return row.plain;
}

}  // namespace

std::string string_of(Named key, Modifiers modifiers) {
    for (const Row& row : rows) {
        if (row.key == key) return string_of(variant_of(row, modifiers));
    }
    return string_of(none);
}

std::optional<Named> named_key(std::string_view name) {
    for (const Row& row : rows) {
        if (row.name == name) return row.key;
    }
    return std::nullopt;
}

std::string alt_letter(char letter) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z') return "";
    return extended(letter_scan_codes[static_cast<std::size_t>(letter - 'a')]);
}

}  // namespace console::keys
