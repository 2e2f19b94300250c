#pragma once
// Key strings as read key returns them: "" (none waiting), one character, or
// the character 0 followed by the key's scan code.

#include <string>

namespace console::keys {

inline std::string extended(unsigned char scan_code) {
    return std::string(1, '\0') + static_cast<char>(scan_code);
}

inline const std::string enter = "\r";
inline const std::string escape = "\x1b";
inline const std::string backspace = "\b";
inline const std::string space = " ";

inline const std::string f1 = extended(59);
inline const std::string f2 = extended(60);
inline const std::string f3 = extended(61);
inline const std::string f4 = extended(62);
inline const std::string f5 = extended(63);
inline const std::string f6 = extended(64);
inline const std::string f7 = extended(65);
inline const std::string f8 = extended(66);
inline const std::string f9 = extended(67);
inline const std::string f10 = extended(68);
inline const std::string f11 = extended(133);
inline const std::string f12 = extended(134);
inline const std::string home = extended(71);
inline const std::string cursor_left = extended(75);
inline const std::string cursor_right = extended(77);
inline const std::string end = extended(79);
inline const std::string insert = extended(82);
inline const std::string del = extended(83);
inline const std::string alt_x = extended(45);

}  // namespace console::keys
