#pragma once
// Bytes as text that a web address carries unchanged: six bits a character
// from "A"-"Z", "a"-"z", "0"-"9", "-" and "_" (the URL-safe alphabet of
// base64), with no padding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sprite {

// The length of the text for count bytes.
constexpr std::size_t url_safe_length(std::size_t count) { return (count * 4 + 2) / 3; }

std::string url_safe_text(const std::uint8_t* bytes, std::size_t count);

// The first count bytes text holds, into out; false when text is shorter or
// holds a character outside the alphabet among those it needs.
bool read_url_safe_prefix(std::string_view text, std::uint8_t* out, std::size_t count);

// As read_url_safe_prefix, and true only for text exactly as url_safe_text
// writes count bytes: of their length, the unused bits of the last
// character clear.
bool read_url_safe_text(std::string_view text, std::uint8_t* out, std::size_t count);

}  // namespace sprite
