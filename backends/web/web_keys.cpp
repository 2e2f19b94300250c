#include "backends/web/web_keys.h"

#include <optional>

#include "console/keys.h"
#include "machine/cp437.h"

namespace backends::web {
namespace {

using console::keys::Named;

// AltGr is neither Ctrl nor Alt, even where the host reports it as both.
console::keys::Modifiers modifiers_of(const KeyPress& press) {
    console::keys::Modifiers modifiers;
    modifiers.shift = press.shift;
    modifiers.ctrl = press.ctrl && !press.alt_graph;
    modifiers.alt = press.alt && !press.alt_graph;
    return modifiers;
}

// The letter of a physical letter key ("KeyQ"), 0 for other keys.
char letter_key(std::string_view code) {
    constexpr std::string_view prefix = "Key";
    if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) return 0;
    const char letter = code.back();
    return letter >= 'A' && letter <= 'Z' ? letter : 0;
}

bool alt_only(const KeyPress& press) { return press.alt && !press.ctrl && !press.meta && !press.alt_graph; }

// Ctrl, Alt and the system key never type; AltGr does (even where the host
// reports it as Ctrl with Alt).
bool types(const KeyPress& press) { return press.alt_graph || (!press.ctrl && !press.alt && !press.meta); }

bool is_one_character(std::string_view utf8) {
    if (utf8.empty()) return false;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return utf8.size() == length;
}

std::string typed_character(std::string_view utf8) {
    if (!is_one_character(utf8)) return "";
    return machine::typed_characters(utf8);
}

}  // namespace

KeyOutcome translate_key(const KeyPress& press) {
    KeyOutcome outcome;
    if (press.key == "Enter" && alt_only(press)) {
        outcome.toggles_fullscreen = true;
        outcome.keep_from_browser = true;
        return outcome;
    }
    // Tab moves the focus between the picture and the page's controls, with
    // any modifier; the programs take no Tab.
    if (press.key == "Tab") return outcome;
    // Alt with a letter by its physical key, whatever the layout types there.
    if (const char letter = letter_key(press.code); letter != 0 && alt_only(press)) {
        outcome.key_string = console::keys::alt_letter(letter);
        outcome.keep_from_browser = true;
        return outcome;
    }
    // Keypad keys arrive by these names too when NumLock is off.
    if (const std::optional<Named> named = console::keys::named_key(press.key)) {
        outcome.key_string = console::keys::string_of(*named, modifiers_of(press));
        outcome.keep_from_browser = true;
        return outcome;
    }
    if (types(press)) {
        outcome.key_string = typed_character(press.key);
        outcome.keep_from_browser = !outcome.key_string.empty();
        return outcome;
    }
    // Alt with other keys opens the browser's menus: the page keeps those too.
    outcome.keep_from_browser = press.alt && !press.ctrl && !press.meta;
    return outcome;
}

}  // namespace backends::web
