#include "console/web/web_keys.h"

#include <utility>

#include "console/cp437.h"
#include "console/keys.h"

namespace console::web {
namespace {

constexpr int first_typed_byte = 32;
constexpr int last_typed_byte = 254;

const std::string cursor_up = keys::extended(72);
const std::string cursor_down = keys::extended(80);
const std::string page_up = keys::extended(73);
const std::string page_down = keys::extended(81);
const std::string no_key;

// Keys without a character, by the name the browser gives them. Keypad
// keys arrive here by these names too when NumLock is off.
const std::pair<std::string_view, const std::string*> named_keys[] = {
    {"F1", &keys::f1},   {"F2", &keys::f2},   {"F3", &keys::f3},   {"F4", &keys::f4},
    {"F5", &keys::f5},   {"F6", &keys::f6},   {"F7", &keys::f7},   {"F8", &keys::f8},
    {"F9", &keys::f9},   {"F10", &keys::f10}, {"F11", &keys::f11}, {"F12", &keys::f12},
    {"Home", &keys::home}, {"End", &keys::end}, {"Insert", &keys::insert},
    {"Delete", &keys::del}, {"ArrowLeft", &keys::cursor_left},
    {"ArrowRight", &keys::cursor_right}, {"ArrowUp", &cursor_up}, {"ArrowDown", &cursor_down},
    {"PageUp", &page_up}, {"PageDown", &page_down}, {"Enter", &keys::enter},
    {"Escape", &keys::escape}, {"Backspace", &keys::backspace},
    // Tab gives no key, but must not move the focus off the screen.
    {"Tab", &no_key},
};

const std::string* named_key(std::string_view key) {
    for (const auto& [name, string] : named_keys) {
        if (name == key) return string;
    }
    return nullptr;
}

bool alt_only(const KeyPress& press) {
    return press.alt && !press.ctrl && !press.meta && !press.alt_graph;
}

// Ctrl, Alt and the system key never type; AltGr does (even where the host
// reports it as Ctrl with Alt).
bool types(const KeyPress& press) {
    return press.alt_graph || (!press.ctrl && !press.alt && !press.meta);
}

bool is_one_character(std::string_view utf8) {
    if (utf8.empty()) return false;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return utf8.size() == length;
}

std::string typed_character(std::string_view utf8) {
    if (!is_one_character(utf8)) return "";
    const std::string converted = utf8_to_cp437(utf8, '\0');
    if (converted.size() != 1) return "";
    const auto byte = static_cast<unsigned char>(converted[0]);
    if (byte < first_typed_byte || byte > last_typed_byte) return "";
    return converted;
}

}  // namespace

KeyOutcome translate_key(const KeyPress& press) {
    KeyOutcome outcome;
    if (press.key == "Enter" && alt_only(press)) {
        outcome.toggles_fullscreen = true;
        outcome.keep_from_browser = true;
        return outcome;
    }
    if (press.code == "KeyX" && alt_only(press)) {
        outcome.key_string = keys::alt_x;
        outcome.keep_from_browser = true;
        return outcome;
    }
    if (const std::string* string = named_key(press.key)) {
        outcome.key_string = *string;
        outcome.keep_from_browser = true;
        return outcome;
    }
    if (types(press)) {
        outcome.key_string = typed_character(press.key);
        outcome.keep_from_browser = !outcome.key_string.empty();
        return outcome;
    }
    // Alt with a letter opens the browser's menus: the page keeps those too.
    outcome.keep_from_browser = press.alt && !press.ctrl && !press.meta;
    return outcome;
}

}  // namespace console::web
