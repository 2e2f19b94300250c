/*
 * Translates SDL key presses into the console's key strings by table lookup, and sorts out the
 * presses whose meaning depends on modifiers or on text that follows. An empty string means that
 * the press yields no key here. The functions keep no state; a caller that must wait for text
 * remembers the press itself.
 */
#include "backends/sdl/sdl_keys.h"

#include <utility>

#include "console/keys.h"

namespace backends::sdl {
namespace {


using console::keys::Named;

const std::pair<SDL_Keycode, Named> plain_keys[] = {
    {SDLK_F1, Named::f1},
    {SDLK_F2, Named::f2},
    {SDLK_F3, Named::f3},
    {SDLK_F4, Named::f4},
    {SDLK_F5, Named::f5},
    {SDLK_F6, Named::f6},
    {SDLK_F7, Named::f7},
    {SDLK_F8, Named::f8},
    {SDLK_F9, Named::f9},
    {SDLK_F10, Named::f10},
    {SDLK_F11, Named::f11},
    {SDLK_F12, Named::f12},
    {SDLK_HOME, Named::home},
    {SDLK_END, Named::end},
    {SDLK_INSERT, Named::insert},
    {SDLK_DELETE, Named::del},
    {SDLK_LEFT, Named::cursor_left},
    {SDLK_RIGHT, Named::cursor_right},
    {SDLK_UP, Named::cursor_up},
    {SDLK_DOWN, Named::cursor_down},
    {SDLK_PAGEUP, Named::page_up},
    {SDLK_PAGEDOWN, Named::page_down},
    {SDLK_RETURN, Named::enter},
    {SDLK_KP_ENTER, Named::enter},
    {SDLK_ESCAPE, Named::escape},
    {SDLK_BACKSPACE, Named::backspace},
    {SDLK_TAB, Named::tab},
};

// Kept apart from plain_keys, so that key_of_press returns nothing for these and the caller can
// first decide between digit and navigation.
const std::pair<SDL_Keycode, Named> keypad_keys[] = {
    {SDLK_KP_7, Named::home},        {SDLK_KP_8, Named::cursor_up},    {SDLK_KP_9, Named::page_up},
    {SDLK_KP_4, Named::cursor_left}, {SDLK_KP_6, Named::cursor_right}, {SDLK_KP_1, Named::end},
    {SDLK_KP_2, Named::cursor_down}, {SDLK_KP_3, Named::page_down},    {SDLK_KP_0, Named::insert},
    {SDLK_KP_PERIOD, Named::del},
};

// Shift, NumLock and CapsLock do not count against it; Ctrl or the GUI key does.
bool alt_only(Uint16 modifiers) {
    return (modifiers & KMOD_ALT) != 0 && (modifiers & (KMOD_CTRL | KMOD_GUI)) == 0;
}

console::keys::Modifiers modifiers_of(Uint16 mod) {
    console::keys::Modifiers m;
    m.shift = (mod & KMOD_SHIFT) != 0;
    m.ctrl = (mod & KMOD_CTRL) != 0;
    m.alt = (mod & KMOD_ALT) != 0;
    return m;
}

}  // namespace

// SDL's letter keycodes equal the lower-case ASCII codes, which is what makes the casts to char in
// this file lossless.
bool is_letter(SDL_Keycode code) { return code >= SDLK_a && code <= SDLK_z; }

std::string key_of_press(const SDL_Keysym& key) {
    // The left Alt settles it at once. With the right Alt alone a letter falls through to "",
    // since it may be AltGr.
    if (is_letter(key.sym) && (key.mod & KMOD_LALT) && alt_only(key.mod)) {
        return console::keys::alt_letter(static_cast<char>(key.sym));
    }
    for (const auto& [code, named] : plain_keys) {
        if (code == key.sym) return console::keys::string_of(named, modifiers_of(key.mod));
    }
    return "";
}

bool is_numlock_key(SDL_Keycode code) {
    for (const auto& entry : keypad_keys) {
        if (entry.first == code) return true;
    }
    // The middle key has no navigation meaning and so no table entry, but with NumLock on it types
    // a digit like the others.
    return code == SDLK_KP_5;
}

std::string keypad_navigation(SDL_Keycode code, Uint16 modifiers) {
    for (const auto& [keypad, named] : keypad_keys) {
        if (keypad == code) return console::keys::string_of(named, modifiers_of(modifiers));
    }
    return "";
}

bool may_be_altgr(const SDL_Keysym& key) {
    // With both Alts held the left one decides, and key_of_press takes the letter.
    return is_letter(key.sym) && (key.mod & KMOD_RALT) != 0 && (key.mod & KMOD_LALT) == 0 && alt_only(key.mod);
}

bool types_plain_letter(SDL_Keycode letter, std::string_view utf8) {
    if (utf8.size() != 1 || !is_letter(letter)) return false;
    const char typed = utf8[0];
    const auto lower = static_cast<char>(letter);
    // Either case counts, as Shift or CapsLock may be on: for 'b', 98 - 97 + 65 gives 66, 'B'. An
    // accented letter takes two or more bytes in UTF-8 and has already failed the size test.
    return typed == lower || typed == lower - 'a' + 'A';
}

bool is_fullscreen_toggle(const SDL_Keysym& key) {
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && alt_only(key.mod);
}

}  // namespace backends::sdl
