#pragma once
// A sprite in a web link: the name and the cells of an SPT file as text for
// the part of the page's address after "#", which the browser never sends
// to a server. The text uses only characters an address carries unchanged
// (sprite/url_safe_text.h) and holds these bytes:
//
//   the format's version (1); columns (1 to 50); rows (1 to 43);
//   the name's length (1 to 24); the name, in capitals, digits, "-" and "_"
//   (a name the file dialog types and the page's store keeps as it is);
//   the cells column by column as the SPT file holds them, two a byte, the
//   first in the high four bits (an odd count leaves the last low four bits
//   clear); the check of all of these (sprite/link_check.h), four bytes,
//   the most significant first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sprite {

constexpr int link_version = 1;
constexpr int longest_link_name = 24;  // what the editor's name field takes

struct LinkedSprite {
    std::string name;  // the file's name without ".SPT"
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> cells;  // column by column; colours 0 to 15
};

enum class LinkFault { none, cut_short, too_long, altered, unknown_version, bad_size, bad_name, bad_colour };

struct LinkCode {
    LinkFault fault = LinkFault::none;
    std::string code;  // when there is no fault
};

struct LinkRead {
    LinkFault fault = LinkFault::none;
    LinkedSprite sprite;  // when there is no fault
};

// The longest text a link holds: a full field under the longest name.
extern const std::size_t longest_link_code;

// Capitals, digits, "-" and "_", with a letter or a digit among them, 1 to
// longest_link_name characters.
bool is_link_name(std::string_view name);

// The text of a link to the sprite; bad_size, bad_name or bad_colour for a
// sprite that no link holds.
LinkCode encode_link(const LinkedSprite& sprite);

// The sprite of a link's text. The version, the sizes, the name's length
// and the text's length are checked from the first bytes, the check and the
// name before anything is allocated: a link refused costs no memory,
// whatever its length. Colours need no check: four bits hold no other.
LinkRead decode_link(std::string_view code);

// Why a link was refused, in the page's words.
const char* link_fault_message(LinkFault fault);

}  // namespace sprite
