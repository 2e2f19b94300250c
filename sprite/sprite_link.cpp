/*
 * Turns a sprite into the text of a web link and back. Both directions share one byte layout and
 * one set of size and name rules, so a sprite that encode_link accepts is one that decode_link
 * gives back. Decoding goes in stages that rely on each other: four header bytes, their limits,
 * the text's length, the whole payload with its check and name, and last the sprite. The first
 * fault ends the work and is returned as a value.
 */
#include "sprite/sprite_link.h"

#include <array>

#include "sprite/field.h"
#include "sprite/link_check.h"
#include "sprite/url_safe_text.h"

namespace sprite {
namespace {

constexpr std::size_t header_size = 4;  // version, columns, rows, name length
constexpr std::size_t check_size = 4;
constexpr int bits_per_byte = 8;
constexpr int bits_per_cell = 4;
// Doubles as the mask for the low four bits of a cell byte.
constexpr int largest_colour = 15;

// Filled by position from the first four bytes, so the fields must keep the order of the layout.
// Each value may be 0 to 255 until header_fault has passed it.
struct Header {
    int version = 0;
    int columns = 0;
    int rows = 0;
    int name_length = 0;
};

// Rounds up for an odd count: 3 x 3 is 9 cells, and (9 + 1) / 2 gives 5 bytes.
constexpr std::size_t cell_bytes(int columns, int rows) {
    return (static_cast<std::size_t>(columns) * rows + 1) / 2;
}

constexpr std::size_t payload_size(int name_length, int columns, int rows) {
    return header_size + static_cast<std::size_t>(name_length) + cell_bytes(columns, rows) + check_size;
}

// 4 + 24 + 1075 + 4 = 1107 bytes. decode_link reads into an array of this size, so the header's
// limits must never let a larger payload through.
constexpr std::size_t longest_payload = payload_size(longest_link_name, field_columns, field_rows);

bool fits_field(int columns, int rows) {
    return columns >= 1 && columns <= field_columns && rows >= 1 && rows <= field_rows;
}

bool is_name_character(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; }
bool is_letter_or_digit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Which of the header's limits the first bytes break, if any.
LinkFault header_fault(const Header& header) {
    if (header.version != link_version) return LinkFault::unknown_version;
    // Must pass before payload_size is used for reading: sizes of 255 x 255 alone would ask for
    // 32513 cell bytes, far more than decode_link's array holds.
    if (!fits_field(header.columns, header.rows)) return LinkFault::bad_size;
    if (header.name_length < 1 || header.name_length > longest_link_name) return LinkFault::bad_name;
    return LinkFault::none;
}

// Needs a header that header_fault has passed. A 1 x 1 sprite with a one-letter name takes 4 + 1 +
// 1 + 4 = 10 bytes, so 14 characters are expected.
LinkFault length_fault(std::size_t length, const Header& header) {
    const std::size_t expected = url_safe_length(payload_size(header.name_length, header.columns, header.rows));
    if (length < expected) return LinkFault::cut_short;
    if (length > expected) return LinkFault::too_long;
    return LinkFault::none;
}

std::uint32_t check_stored_at(const std::uint8_t* bytes) {
    std::uint32_t check = 0;
    for (std::size_t i = 0; i < check_size; ++i) check = (check << bits_per_byte) | bytes[i];
    return check;
}

int cell_at(const std::uint8_t* cells, std::size_t index) {
    const std::uint8_t pair = cells[index / 2];
    return index % 2 == 0 ? pair >> bits_per_cell : pair & largest_colour;
}

// Faults of the whole payload: its check, the name, the unused half of the
// last cell byte.
LinkFault payload_fault(const std::uint8_t* bytes, std::size_t size, const Header& header) {
    // Compared before the name is looked at, so that a damaged name is reported as altered and not
    // as bad_name.
    if (link_check(bytes, size - check_size) != check_stored_at(bytes + size - check_size))
        return LinkFault::altered;
    const std::string_view name(reinterpret_cast<const char*>(bytes + header_size),
                                static_cast<std::size_t>(header.name_length));
    if (!is_link_name(name)) return LinkFault::bad_name;
    const std::size_t cells = static_cast<std::size_t>(header.columns) * header.rows;
    // With an odd count, index cells is the unused low half of the last byte: for 9 cells, byte 4.
    // Refusing anything but 0 there leaves a sprite one valid text.
    if (cells % 2 == 1 && cell_at(bytes + header_size + name.size(), cells) != 0) return LinkFault::altered;
    return LinkFault::none;
}

// Call only after payload_fault has found nothing: the sizes and the name are taken as they stand.
LinkedSprite sprite_of(const std::uint8_t* bytes, const Header& header) {
    LinkedSprite sprite;
    const char* name = reinterpret_cast<const char*>(bytes + header_size);
    sprite.name.assign(name, static_cast<std::size_t>(header.name_length));
    sprite.columns = header.columns;
    sprite.rows = header.rows;
    const std::uint8_t* cells = bytes + header_size + sprite.name.size();
    sprite.cells.resize(static_cast<std::size_t>(header.columns) * header.rows);
    for (std::size_t i = 0; i < sprite.cells.size(); ++i)
        sprite.cells[i] = static_cast<std::uint8_t>(cell_at(cells, i));
    return sprite;
}

LinkFault sprite_fault(const LinkedSprite& sprite) {
    if (!fits_field(sprite.columns, sprite.rows) ||
        sprite.cells.size() != static_cast<std::size_t>(sprite.columns) * sprite.rows) {
        return LinkFault::bad_size;
    }
    if (!is_link_name(sprite.name)) return LinkFault::bad_name;
    // A larger colour would not fit its half byte: 16 as the second of a pair would set a bit of
    // the first.
    for (const std::uint8_t colour : sprite.cells) {
        if (colour > largest_colour) return LinkFault::bad_colour;
    }
    return LinkFault::none;
}

}  // namespace

const std::size_t longest_link_code = url_safe_length(longest_payload);

bool is_link_name(std::string_view name) {
    if (name.empty() || name.size() > static_cast<std::size_t>(longest_link_name)) return false;
    // Refuses names such as "--", which pass the character test but have no letter or digit.
    bool letter_or_digit = false;
    for (const char c : name) {
        if (!is_name_character(c)) return false;
        letter_or_digit = letter_or_digit || is_letter_or_digit(c);
    }
    return letter_or_digit;
}

LinkCode encode_link(const LinkedSprite& sprite) {
    LinkCode link;
    link.fault = sprite_fault(sprite);
    if (link.fault != LinkFault::none) return link;
    std::vector<std::uint8_t> bytes = {
        static_cast<std::uint8_t>(link_version), static_cast<std::uint8_t>(sprite.columns),
        static_cast<std::uint8_t>(sprite.rows), static_cast<std::uint8_t>(sprite.name.size())};
    bytes.insert(bytes.end(), sprite.name.begin(), sprite.name.end());
    for (std::size_t i = 0; i < sprite.cells.size(); i += 2) {
        const int second = i + 1 < sprite.cells.size() ? sprite.cells[i + 1] : 0;
        bytes.push_back(static_cast<std::uint8_t>(sprite.cells[i] << bits_per_cell | second));
    }
    const std::uint32_t check = link_check(bytes.data(), bytes.size());
    // Shifts by 24, 16, 8 and 0, the order check_stored_at reads. The counter is signed because it
    // ends the loop by falling to -8.
    for (int shift = (check_size - 1) * bits_per_byte; shift >= 0; shift -= bits_per_byte) {
        bytes.push_back(static_cast<std::uint8_t>(check >> shift));
    }
    link.code = url_safe_text(bytes.data(), bytes.size());
    return link;
}

LinkRead decode_link(std::string_view code) {
    LinkRead read;
    std::array<std::uint8_t, longest_payload> bytes{};
    // Four bytes need six characters. With fewer the link is cut short; with six or more, only a
    // character outside the alphabet can make this fail.
    if (!read_url_safe_prefix(code, bytes.data(), header_size)) {
        read.fault = code.size() < url_safe_length(header_size) ? LinkFault::cut_short : LinkFault::altered;
        return read;
    }
    const Header header{bytes[0], bytes[1], bytes[2], bytes[3]};
    read.fault = header_fault(header);
    if (read.fault == LinkFault::none) read.fault = length_fault(code.size(), header);
    if (read.fault != LinkFault::none) return read;
    const std::size_t size = payload_size(header.name_length, header.columns, header.rows);
    // Reads again from the start, header included. The length already matches, so a failure means
    // a foreign character or unused bits that are set.
    if (!read_url_safe_text(code, bytes.data(), size)) {
        read.fault = LinkFault::altered;
        return read;
    }
    read.fault = payload_fault(bytes.data(), size, header);
    if (read.fault == LinkFault::none) read.sprite = sprite_of(bytes.data(), header);
    return read;
}

const char* link_fault_message(LinkFault fault) {
    switch (fault) {
        case LinkFault::none: return "";
        case LinkFault::cut_short:
            return "This link is broken: it has been cut short. Copy the whole link and open it again.";
        case LinkFault::too_long: return "This link is broken: it is longer than the sprite it holds.";
        case LinkFault::altered: return "This link is broken: it has been changed since it was made.";
        case LinkFault::unknown_version:
            return "This link is broken for this page: it was made in a format this page does not know. If the "
                   "link is new, reload the page to get the newest version and open the link again.";
        case LinkFault::bad_size: return "This link is broken: it holds a sprite of a size the field cannot hold.";
        case LinkFault::bad_name:
            return "This link is broken: it names its sprite with a name the editor cannot type.";
        case LinkFault::bad_colour: return "This link is broken: it holds a colour the programs do not have.";
    }
    // Reached only by a value that is none of the enumerators.
    return "This link is broken.";
}

}  // namespace sprite
