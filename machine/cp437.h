#pragma once
// Code page 437, the character set of the screen, the keys and file names,
// and its translation to and from the host's UTF-8.

#include <string>
#include <string_view>

namespace machine {

// The Unicode code point of a code page 437 byte (bytes below 0x80 are ASCII).
char32_t cp437_code_point(unsigned char byte);
// The code page 437 byte of a code point, or -1 when the code page lacks it.
int cp437_byte(char32_t code_point);

std::string cp437_to_utf8(std::string_view text);
// Characters the code page lacks, and broken UTF-8, become the replacement.
std::string utf8_to_cp437(std::string_view text, char replacement = '?');

// Typed UTF-8 as the key strings it gives: code page 437 bytes 32..254;
// characters the code page lacks, and control characters, are dropped.
std::string typed_characters(std::string_view utf8);

}  // namespace machine
