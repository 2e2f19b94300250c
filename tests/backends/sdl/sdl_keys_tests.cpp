/*
 * Checks how SDL key presses, keypad codes and typed UTF-8 become the console's key strings, with
 * no window or event queue involved. Each case hands a plain value to a free function and compares
 * the string it returns, so no state passes from one test to the next. Both sides go through hex,
 * which makes a failure print byte values instead of control characters. An empty expected string
 * means that the call yields no key.
 */
#include "backends/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "machine/cp437.h"

namespace backends::sdl {
namespace {

// The braces zero the remaining fields, so a case rests on the keycode and modifiers alone.
SDL_Keysym press(SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
    SDL_Keysym key{};
    key.sym = code;
    key.mod = modifiers;
    return key;
}

// Bytes come out in decimal, each followed by a space: "\x84" gives "132 ". Without the cast, a
// signed char would print bytes from 128 up as negative numbers.
std::string hex(const std::string& s) {
    std::string out;
    for (const char c : s) out += std::to_string(static_cast<unsigned char>(c)) + " ";
    return out;
}

// The modifier cases mark the borders: NumLock changes nothing, Shift+Home stays Home while
// Ctrl+Home becomes 119, and Ctrl with Alt cancels the Alt key. Right Alt with X is empty because
// the press alone cannot settle it; SdlBackendTest expects alt_x for it once the plain letter
// arrives as text.
TEST(SdlKeys, KeysWithoutACharacterGiveTheirKeyStrings) {
    const struct {
        const char* name;
        SDL_Keysym key;
        std::string expected;
    } cases[] = {
        {"F1", press(SDLK_F1), console::keys::f1},
        {"F10", press(SDLK_F10), console::keys::f10},
        {"F11", press(SDLK_F11), console::keys::f11},
        {"F12", press(SDLK_F12), console::keys::f12},
        {"Home", press(SDLK_HOME), console::keys::home},
        {"End", press(SDLK_END), console::keys::end},
        {"Insert", press(SDLK_INSERT), console::keys::insert},
        {"Delete", press(SDLK_DELETE), console::keys::del},
        {"cursor left", press(SDLK_LEFT), console::keys::cursor_left},
        {"cursor right", press(SDLK_RIGHT), console::keys::cursor_right},
        {"Enter", press(SDLK_RETURN), console::keys::enter},
        {"keypad Enter", press(SDLK_KP_ENTER), console::keys::enter},
        {"Esc", press(SDLK_ESCAPE), console::keys::escape},
        {"Backspace", press(SDLK_BACKSPACE), console::keys::backspace},
        {"Alt+X", press(SDLK_x, KMOD_LALT), console::keys::alt_x},
        {"Alt+X with NumLock on", press(SDLK_x, KMOD_LALT | KMOD_NUM), console::keys::alt_x},
        {"AltGr+X types", press(SDLK_x, KMOD_RALT), ""},
        {"Ctrl+Alt+X", press(SDLK_x, KMOD_LALT | KMOD_LCTRL), ""},
        {"plain x types", press(SDLK_x), ""},
        {"Alt+Y is a key of its own", press(SDLK_y, KMOD_LALT), console::keys::alt_letter('y')},
        {"Shift+F2", press(SDLK_F2, KMOD_LSHIFT), console::keys::extended(85)},
        {"Ctrl+F12", press(SDLK_F12, KMOD_RCTRL), console::keys::extended(138)},
        {"Alt+F4", press(SDLK_F4, KMOD_LALT), console::keys::extended(107)},
        {"Ctrl+Home", press(SDLK_HOME, KMOD_LCTRL), console::keys::extended(119)},
        {"Ctrl+Left", press(SDLK_LEFT, KMOD_RCTRL), console::keys::extended(115)},
        {"Shift+Home is Home", press(SDLK_HOME, KMOD_LSHIFT), console::keys::home},
        {"F5 with NumLock on", press(SDLK_F5, KMOD_NUM), console::keys::f5},
        {"space types", press(SDLK_SPACE), ""},
        {"Shift alone", press(SDLK_LSHIFT, KMOD_LSHIFT), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex(key_of_press(c.key)), hex(c.expected)) << c.name;
    }
}

// Keypad 5 is the case that needs both functions: it depends on NumLock, yet navigates nowhere, so
// an empty string does not mean that the key is outside the NumLock group.
TEST(SdlKeys, KeypadKeysNavigateWithNumLockOff) {
    const struct {
        SDL_Keycode code;
        std::string expected;
    } cases[] = {
        {SDLK_KP_7, console::keys::home},
        {SDLK_KP_1, console::keys::end},
        {SDLK_KP_4, console::keys::cursor_left},
        {SDLK_KP_6, console::keys::cursor_right},
        {SDLK_KP_0, console::keys::insert},
        {SDLK_KP_PERIOD, console::keys::del},
        {SDLK_KP_5, ""},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(is_numlock_key(c.code)) << SDL_GetKeyName(c.code);
        EXPECT_EQ(hex(keypad_navigation(c.code)), hex(c.expected)) << SDL_GetKeyName(c.code);
    }
    // With Ctrl the keypad gives the same code, 119, as Ctrl with the ordinary Home key.
    EXPECT_EQ(hex(keypad_navigation(SDLK_KP_7, KMOD_LCTRL)), hex(console::keys::extended(119)))
        << "Ctrl+keypad Home";
    // Keypad Enter is Enter whatever NumLock says, so key_of_press handles it directly.
    EXPECT_FALSE(is_numlock_key(SDLK_KP_ENTER));
    EXPECT_FALSE(is_numlock_key(SDLK_7));
}

// Characters that are not kept vanish without a substitute, and the text around them stays: "a",
// euro sign, "b" gives "ab". The euro literal is split because a hex escape would otherwise take
// the following b as another digit.
TEST(SdlKeys, TypedTextBecomesCodePage437) {
    const struct {
        const char* name;
        const char* utf8;
        std::string expected;
    } cases[] = {
        {"ASCII", "aZ 9~", "aZ 9~"},
        {"German letters", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\x84\xC3\x96\xC3\x9C",
         "\x84\x94\x81\xE1\x8E\x99\x9A"},
        {"French letters", "\xC3\xA9\xC3\xA8\xC3\xA7", "\x82\x8A\x87"},
        {"section sign is dropped, degree and micro kept", "\xC2\xA7\xC2\xB0\xC2\xB5", "\xF8\xE6"},
        {"euro sign is dropped",
         "a\xE2\x82\xAC"
         "b",
         "ab"},
        {"black square (254) is typed", "\xE2\x96\xA0", "\xFE"},
        {"no-break space (255) is dropped", "\xC2\xA0", ""},
        {"broken UTF-8 is dropped", "\xC3", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hex(machine::typed_characters(c.utf8)), hex(c.expected)) << c.name;
    }
}

TEST(SdlKeys, AltEnterTogglesFullscreen) {
    EXPECT_TRUE(is_fullscreen_toggle(press(SDLK_RETURN, KMOD_LALT)));
    // Either Alt counts here, unlike with letters, where right Alt may be AltGr.
    EXPECT_TRUE(is_fullscreen_toggle(press(SDLK_KP_ENTER, KMOD_RALT)));
    EXPECT_FALSE(is_fullscreen_toggle(press(SDLK_RETURN)));
    EXPECT_FALSE(is_fullscreen_toggle(press(SDLK_RETURN, KMOD_LALT | KMOD_LCTRL)));
}

}  // namespace
}  // namespace backends::sdl
