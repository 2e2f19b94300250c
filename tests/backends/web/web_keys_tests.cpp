// Browser key presses give the key strings of the window, with the browser's
// own layout and NumLock applied, and the page keeps the keys the programs use.

#include "backends/web/web_keys.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace {

using backends::web::KeyPress;
using backends::web::translate_key;
using console::keys::Modifiers;
using console::keys::Named;

// Fills in only the two strings: code says which physical key was pressed, key what the browser's
// layout and NumLock made of it. The modifier flags keep the defaults of KeyPress, which the
// unmodified cases below depend on being off.
KeyPress press(std::string_view code, std::string_view key) {
    KeyPress p;
    p.code = code;
    p.key = key;
    return p;
}

// Works on its own copy, so a case can wrap press() in place. It sets all four flags, also those
// passed as false; alt_graph is optional because just the AltGr case needs it.
KeyPress with(KeyPress p, bool shift, bool ctrl, bool alt, bool alt_graph = false) {
    p.shift = shift;
    p.ctrl = ctrl;
    p.alt = alt;
    p.alt_graph = alt_graph;
    return p;
}

// key_string and kept are checked separately because they can differ: Alt with a digit gives no
// key string and is still kept from the browser, while Tab gives none and is left to it.
struct Case {
    const char* what;
    KeyPress press;
    std::string key_string;
    bool kept;
};

// The keypad rows send the same code with different keys: Numpad6 gives "6" with key "6" and the
// cursor string with "ArrowRight", so key decides there. With Alt the code decides: KeyX gives
// alt_x even when key is another sign. Letters outside ASCII arrive as UTF-8 and leave as one code
// page 437 byte, C3 A4 becoming 84.
TEST(WebKeys, PressesGiveTheWindowsKeyStrings) {
    const Case cases[] = {
        {"F1", press("F1", "F1"), console::keys::f1, true},
        {"Shift+F2 is a key of its own", with(press("F2", "F2"), true, false, false),
         console::keys::string_of(Named::f2, Modifiers{true, false, false}), true},
        {"Ctrl+Home", with(press("Home", "Home"), false, true, false),
         console::keys::string_of(Named::home, Modifiers{false, true, false}), true},
        {"keypad 6 with NumLock on types the digit", press("Numpad6", "6"), "6", true},
        {"keypad 6 with NumLock off moves", press("Numpad6", "ArrowRight"), console::keys::cursor_right, true},
        {"keypad 7 with NumLock off is Home", press("Numpad7", "Home"), console::keys::home, true},
        {"keypad 5 with NumLock off gives nothing", press("Numpad5", "Clear"), "", false},
        {"keypad Enter", press("NumpadEnter", "Enter"), console::keys::enter, true},
        {"Backspace", press("Backspace", "Backspace"), console::keys::backspace, true},
        {"Escape", press("Escape", "Escape"), console::keys::escape, true},
        {"Tab moves the focus off the picture", press("Tab", "Tab"), "", false},
        {"Shift+Tab moves the focus back", with(press("Tab", "Tab"), true, false, false), "", false},
        {"space", press("Space", " "), " ", true},
        {"a letter", press("KeyA", "a"), "a", true},
        {"umlaut in code page 437", with(press("Quote", "\xC3\xA4"), false, false, false), "\x84", true},
        {"sharp s", press("Minus", "\xC3\x9F"), "\xE1", true},
        {"euro sign lacks a byte", press("KeyE", "\xE2\x82\xAC"), "", false},
        {"dead key", press("BracketEqual", "Dead"), "", false},
        {"Alt+X by its physical key", with(press("KeyX", "x"), false, false, true), console::keys::alt_x, true},
        {"Alt+X where the layout types another letter there",
         with(press("KeyX", "\xE2\x89\x88"), false, false, true), console::keys::alt_x, true},
        {"Alt+Q", with(press("KeyQ", "q"), false, false, true), console::keys::alt_letter('q'), true},
        {"AltGr types, reported as Ctrl with Alt", with(press("KeyQ", "@"), false, true, true, true), "@", true},
        {"Ctrl with a letter stays with the browser", with(press("KeyW", "w"), false, true, false), "", false},
        {"Alt with a digit opens no browser menu", with(press("Digit1", "1"), false, false, true), "", true},
    };
    for (const Case& c : cases) {
        const auto outcome = translate_key(c.press);
        EXPECT_EQ(outcome.key_string, c.key_string) << c.what;
        EXPECT_EQ(outcome.keep_from_browser, c.kept) << c.what;
        // No row here is Alt+Enter, so a press that merely holds Alt must not toggle fullscreen.
        EXPECT_FALSE(outcome.toggles_fullscreen) << c.what;
    }
}

TEST(WebKeys, AltEnterTogglesFullscreenAndGivesNoKey) {
    const auto outcome = translate_key(with(press("Enter", "Enter"), false, false, true));
    EXPECT_TRUE(outcome.toggles_fullscreen);
    EXPECT_TRUE(outcome.keep_from_browser);
    EXPECT_EQ(outcome.key_string, "");
    // Ctrl held as well makes it another combination, which must not toggle.
    EXPECT_FALSE(translate_key(with(press("Enter", "Enter"), false, true, true)).toggles_fullscreen);
}

}  // namespace
