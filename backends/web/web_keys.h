#pragma once
// Browser key presses (keydown) to key strings, as the window gives them.
// The browser has already applied the keyboard layout and NumLock: `key`
// holds the typed character, or the name of a key without one (keypad keys
// name the digit with NumLock on and the navigation key with it off).

#include <string>
#include <string_view>

namespace backends::web {

struct KeyPress {
    std::string_view code;  // the physical key, "KeyX", "Numpad6", "F1"
    std::string_view key;   // "x", "ä", "ArrowRight", "F1", "Dead"
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
    bool alt_graph = false;  // AltGr, which types (on some hosts with Ctrl and Alt set)
};

struct KeyOutcome {
    std::string key_string;          // "" when the press gives no key
    bool keep_from_browser = false;  // the page takes the press (no help, reload, find ...)
    bool toggles_fullscreen = false;
};

KeyOutcome translate_key(const KeyPress& press);

}  // namespace backends::web
