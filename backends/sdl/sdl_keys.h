#pragma once
// Host key events to key strings. Characters come from text input, so every
// keyboard layout types what its keys say; keys without a character come
// from key presses.

#include <SDL.h>

#include <string>
#include <string_view>

namespace backends::sdl {

// Modifiers under which text input is not typing: Alt+X must give the key
// Alt+X and no "x". AltGr (the right Alt) still types.
constexpr Uint16 non_typing_modifiers = KMOD_LALT | KMOD_CTRL | KMOD_GUI;

// The key string of a key without a character, modifiers included ("" for
// keys that type, or that have no key string).
std::string key_of_press(const SDL_Keysym& key);
// Keypad keys mean a digit (or ".") with NumLock on, which then arrives as
// text right after the press, and navigation with NumLock off.
bool is_numlock_key(SDL_Keycode code);
// The navigation key string of such a key with these modifiers ("" for the
// middle key).
std::string keypad_navigation(SDL_Keycode code, Uint16 modifiers = KMOD_NONE);

// The right Alt with a letter: Alt on a layout without AltGr, AltGr where
// the layout has it. The text that follows the press tells: the letter
// itself (see types_plain_letter) means Alt.
bool may_be_altgr(const SDL_Keysym& key);
bool is_letter(SDL_Keycode code);
bool types_plain_letter(SDL_Keycode letter, std::string_view utf8);

bool is_fullscreen_toggle(const SDL_Keysym& key);

}  // namespace backends::sdl
