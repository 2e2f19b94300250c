#pragma once
// Key strings as read key returns them: "" (none waiting), one character, or
// the character 0 followed by the key's scan code. Every key string the
// backends and the programs use is named here, once.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace console::keys {

// Keys a backend translates from host key events.
enum class Named {
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    home,
    end,
    insert,
    del,
    cursor_up,
    cursor_down,
    cursor_left,
    cursor_right,
    page_up,
    page_down,
    enter,
    escape,
    backspace,
    tab
};

// A key string of one or two characters, usable in constant expressions and
// wherever a std::string is expected.
class Key {
public:
    constexpr explicit Key(char only) : chars_{only, '\0'}, size_(1) {}
    constexpr Key(char first, char second) : chars_{first, second}, size_(2) {}

    constexpr std::string_view view() const { return std::string_view(chars_, size_); }
    constexpr std::size_t size() const { return size_; }
    constexpr char operator[](std::size_t i) const { return chars_[i]; }
    constexpr operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }

    friend constexpr bool operator==(Key a, Key b) { return a.view() == b.view(); }
    friend constexpr bool operator!=(Key a, Key b) { return !(a == b); }
    friend constexpr bool operator==(std::string_view a, Key b) { return a == b.view(); }
    friend constexpr bool operator!=(std::string_view a, Key b) { return a != b.view(); }
    friend constexpr bool operator==(Key a, std::string_view b) { return a.view() == b; }
    friend constexpr bool operator!=(Key a, std::string_view b) { return a.view() != b; }
    friend std::string operator+(const std::string& a, Key b) { return a + std::string(b.view()); }
    friend std::ostream& operator<<(std::ostream& out, Key key) { return out << std::string(key.view()); }

private:
    char chars_[2];
    std::size_t size_;
};

// The key string of a key without a character.
constexpr Key extended(unsigned char scan_code) { return Key('\0', static_cast<char>(scan_code)); }

// The scan-code part of a key string (ext_key): the string from its second
// character on, empty for an ordinary key.
constexpr std::string_view scan_part(std::string_view key) {
    return key.size() > 1 ? key.substr(1) : std::string_view();
}
constexpr std::string_view scan_part(const Key& key) { return scan_part(key.view()); }

// The keys a backend keeps waiting before a held key's repeats are dropped,
// as a PC's keyboard buffer held a few dozen: a key pressed after a long
// repeat is then taken within a moment. A key pressed is never dropped.
inline constexpr std::size_t repeats_waiting_at_most = 32;

// Whether a backend queues a key, a repeat or not, with waiting keys queued.
constexpr bool queues_key(bool repeat, std::size_t waiting) {
    return !repeat || waiting < repeats_waiting_at_most;
}

inline constexpr Key enter{'\r'};
inline constexpr Key escape{'\x1b'};
inline constexpr Key backspace{'\b'};
inline constexpr Key tab{'\t'};
inline constexpr Key space{' '};

inline constexpr Key f1 = extended(59);
inline constexpr Key f2 = extended(60);
inline constexpr Key f3 = extended(61);
inline constexpr Key f4 = extended(62);
inline constexpr Key f5 = extended(63);
inline constexpr Key f6 = extended(64);
inline constexpr Key f7 = extended(65);
inline constexpr Key f8 = extended(66);
inline constexpr Key f9 = extended(67);
inline constexpr Key f10 = extended(68);
inline constexpr Key f11 = extended(133);
inline constexpr Key f12 = extended(134);
inline constexpr Key home = extended(71);
inline constexpr Key cursor_up = extended(72);
inline constexpr Key page_up = extended(73);
inline constexpr Key cursor_left = extended(75);
inline constexpr Key cursor_right = extended(77);
inline constexpr Key end = extended(79);
inline constexpr Key cursor_down = extended(80);
inline constexpr Key page_down = extended(81);
inline constexpr Key insert = extended(82);
inline constexpr Key del = extended(83);
inline constexpr Key alt_x = extended(45);

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The key string the old keyboard gave for this key with these modifiers, ""
// when it gave none (the press is then ignored). Shift, Ctrl and Alt with the
// function keys, Ctrl and Alt with the navigation keys give keys of their own,
// never the plain key. Alt takes precedence over Ctrl, Ctrl over Shift.
std::string string_of(Named key, Modifiers modifiers);

// A key without a character by the name browsers give it ("F1", "Home",
// "Delete", "ArrowLeft", "PageUp", "Enter", "Escape", "Backspace", "Tab").
std::optional<Named> named_key(std::string_view name);

// Alt with a letter 'a'..'z' (either case): that letter key's scan code, so
// alt_letter('x') == alt_x; "" for anything else.
std::string alt_letter(char letter);

}  // namespace console::keys
