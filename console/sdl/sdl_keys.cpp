/*
 * Translates SDL key presses and text input into the console's key strings. Keys without a
 * character are looked up in plain_keys, and the keypad's navigation meanings in keypad_keys. Text
 * arrives separately as UTF-8 and is reduced to code page 437 bytes. An empty string means that
 * there is no key to deliver.
 */
#include "console/sdl/sdl_keys.h"

#include <utility>

#include "console/cp437.h"
#include "console/keys.h"

namespace console::sdl {
namespace {

constexpr int first_typed_byte = 32;
constexpr int last_typed_byte = 254;

const std::string cursor_up = keys::extended(72);
const std::string cursor_down = keys::extended(80);
const std::string page_up = keys::extended(73);
const std::string page_down = keys::extended(81);

// The tables hold addresses, so the strings must live as long as they do; a lookup returns a copy.
const std::pair<SDL_Keycode, const std::string*> plain_keys[] = {
    {SDLK_F1, &keys::f1},   {SDLK_F2, &keys::f2},     {SDLK_F3, &keys::f3},
    {SDLK_F4, &keys::f4},   {SDLK_F5, &keys::f5},     {SDLK_F6, &keys::f6},
    {SDLK_F7, &keys::f7},   {SDLK_F8, &keys::f8},     {SDLK_F9, &keys::f9},
    {SDLK_F10, &keys::f10}, {SDLK_F11, &keys::f11},   {SDLK_F12, &keys::f12},
    {SDLK_HOME, &keys::home}, {SDLK_END, &keys::end},  {SDLK_INSERT, &keys::insert},
    {SDLK_DELETE, &keys::del}, {SDLK_LEFT, &keys::cursor_left},
    {SDLK_RIGHT, &keys::cursor_right}, {SDLK_UP, &cursor_up}, {SDLK_DOWN, &cursor_down},
    {SDLK_PAGEUP, &page_up}, {SDLK_PAGEDOWN, &page_down},
    {SDLK_RETURN, &keys::enter}, {SDLK_KP_ENTER, &keys::enter},
    {SDLK_ESCAPE, &keys::escape}, {SDLK_BACKSPACE, &keys::backspace},
};

const std::pair<SDL_Keycode, const std::string*> keypad_keys[] = {
    {SDLK_KP_7, &keys::home},        {SDLK_KP_8, &cursor_up},   {SDLK_KP_9, &page_up},
    {SDLK_KP_4, &keys::cursor_left}, {SDLK_KP_6, &keys::cursor_right},
    {SDLK_KP_1, &keys::end},         {SDLK_KP_2, &cursor_down}, {SDLK_KP_3, &page_down},
    {SDLK_KP_0, &keys::insert},      {SDLK_KP_PERIOD, &keys::del},
};

// Shift and the lock keys are not looked at, so Alt with NumLock on still counts as Alt alone.
bool alt_only(Uint16 modifiers) {
    return (modifiers & KMOD_ALT) != 0 && (modifiers & (KMOD_CTRL | KMOD_GUI)) == 0;
}

}  // namespace

std::string key_of_press(const SDL_Keysym& key) {
    // alt_only accepts either Alt key; the extra test demands that the left one is down.
    if (key.sym == SDLK_x && (key.mod & KMOD_LALT) && alt_only(key.mod)) return keys::alt_x;
    // Modifiers play no part in this lookup, so Alt+Enter yields the Enter string too. A caller
    // must ask is_fullscreen_toggle first to tell the two apart.
    for (const auto& [code, string] : plain_keys) {
        if (code == key.sym) return *string;
    }
    return "";
}

bool is_numlock_key(SDL_Keycode code) {
    for (const auto& entry : keypad_keys) {
        if (entry.first == code) return true;
    }
    // Keypad 5 has no entry in keypad_keys because it has no navigation meaning; keypad_navigation
    // returns an empty string for it.
    return code == SDLK_KP_5;
}

std::string keypad_navigation(SDL_Keycode code) {
    for (const auto& [keypad, string] : keypad_keys) {
        if (keypad == code) return *string;
    }
    return "";
}

std::string typed_characters(std::string_view utf8) {
    const std::string converted = utf8_to_cp437(utf8, '\0');
    std::string typed;
    for (const char c : converted) {
        // Where char is signed, bytes from 128 up would be negative and fail the range test
        // without this cast. The test drops control codes, 255 and any zero byte from the
        // conversion.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= first_typed_byte && byte <= last_typed_byte) typed += c;
    }
    return typed;
}

bool is_fullscreen_toggle(const SDL_Keysym& key) {
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && alt_only(key.mod);
}

}  // namespace console::sdl
