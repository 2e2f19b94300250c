// What spredit shows after a sequence of keys, rendered on the headless
// backend: the expected picture for a screenshot of the real window.
//
//   spredit_picture OUT.png KEY...
//
// KEYs are xdotool key names, so a test sends the same list to both:
// space Return Escape BackSpace F1 ... F12 Home alt+x, KP_0 ... KP_9,
// KP_Home KP_Left KP_Up, Num_Lock (no key of its own), plain digits and
// letters (one character each), and shift+, ctrl+ or alt+ with a function,
// navigation or cursor key (Home End Insert Delete Left Right Up Down).

#include <cctype>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "console/console.h"
#include "console/keys.h"
#include "editor/editor.h"
#include "editor/program.h"

namespace {

// "F2", "Left", "shift+F2", "ctrl+Home", "alt+F4", "ctrl+Left": the key
// string the key table gives for that key, alone or with that modifier.
bool table_key_string(const std::string& name, std::string& key) {
    using console::keys::Modifiers;
    static const std::map<std::string, Modifiers> modifiers = {{"", {false, false, false}},
                                                               {"shift", {true, false, false}},
                                                               {"ctrl", {false, true, false}},
                                                               {"alt", {false, false, true}}};
    // xdotool's names of the keys that browsers, and so the key table, name otherwise.
    static const std::map<std::string, std::string> table_names = {
        {"Left", "ArrowLeft"}, {"Right", "ArrowRight"}, {"Up", "ArrowUp"},
        {"Down", "ArrowDown"}, {"Return", "Enter"},     {"BackSpace", "Backspace"}};
    const auto plus = name.find('+');
    const auto modifier = modifiers.find(plus == std::string::npos ? "" : name.substr(0, plus));
    std::string key_name = plus == std::string::npos ? name : name.substr(plus + 1);
    if (const auto renamed = table_names.find(key_name); renamed != table_names.end()) {
        key_name = renamed->second;
    }
    const std::optional<console::keys::Named> named = console::keys::named_key(key_name);
    if (modifier == modifiers.end() || !named) return false;
    key = console::keys::string_of(*named, modifier->second);
    return true;
}

bool key_string(const std::string& name, std::string& key) {
    using namespace console::keys;
    if (table_key_string(name, key)) return true;
    static const std::map<std::string, std::string> named = {
        {"space", space},
        {"alt+x", alt_x},
        {"Alt_R+x", alt_x},
        // The keypad with NumLock off sends navigation keys.
        {"KP_Home", home},
        {"KP_Left", cursor_left},
        {"KP_Up", cursor_up},
    };
    if (const auto found = named.find(name); found != named.end()) {
        key = found->second;
        return true;
    }
    // xdotool presses NumLock around keypad digits: they arrive as digits.
    if (name.size() == 4 && name.compare(0, 3, "KP_") == 0 && std::isdigit(static_cast<unsigned char>(name[3]))) {
        key = name.substr(3);
        return true;
    }
    if (name.size() == 1) {
        key = name;
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: spredit_picture OUT.png KEY...\n";
        return 2;
    }
    backends::headless::HeadlessBackend backend;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "Num_Lock") continue;  // gives no key string
        std::string key;
        if (!key_string(argv[i], key)) {
            std::cerr << "spredit_picture: unknown key " << argv[i] << "\n";
            return 2;
        }
        backend.key(key);
    }
    {
        console::Console con(backend);
        editor::Editor ed(con);
        try {
            editor::run_editor(ed);
        } catch (const console::ProgramEnd&) {
        }
    }
    if (!backends::headless::write_png(backend.last_presented(), argv[1])) {
        std::cerr << "spredit_picture: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
