#include "sprite/url_safe_text.h"

namespace sprite {
namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int bits_per_character = 6;
constexpr int bits_per_byte = 8;
constexpr unsigned character_mask = 0x3F;
constexpr unsigned byte_mask = 0xFF;

int value_of(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// What reading count bytes from the start of a text found.
struct Reading {
    bool complete = false;  // every byte read, from characters of the alphabet
    std::size_t used = 0;   // the characters read
    unsigned leftover = 0;  // the bits of the last character read that no byte took
};

Reading read_bytes(std::string_view text, std::uint8_t* out, std::size_t count) {
    Reading reading;
    int held = 0;
    for (std::size_t written = 0; written < count;) {
        if (reading.used == text.size()) return reading;
        const int value = value_of(text[reading.used++]);
        if (value < 0) return reading;
        reading.leftover = (reading.leftover << bits_per_character) | static_cast<unsigned>(value);
        held += bits_per_character;
        if (held >= bits_per_byte) {
            held -= bits_per_byte;
            out[written++] = static_cast<std::uint8_t>((reading.leftover >> held) & byte_mask);
            reading.leftover &= (1u << held) - 1;
        }
    }
    reading.complete = true;
    return reading;
}

}  // namespace

std::string url_safe_text(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    text.reserve(url_safe_length(count));
    unsigned bits = 0;
    int held = 0;
    for (std::size_t i = 0; i < count; ++i) {
        bits = (bits << bits_per_byte) | bytes[i];
        held += bits_per_byte;
        while (held >= bits_per_character) {
            held -= bits_per_character;
            text += alphabet[(bits >> held) & character_mask];
        }
        bits &= (1u << held) - 1;
    }
    if (held > 0) text += alphabet[(bits << (bits_per_character - held)) & character_mask];
    return text;
}

bool read_url_safe_prefix(std::string_view text, std::uint8_t* out, std::size_t count) {
    return read_bytes(text, out, count).complete;
}

bool read_url_safe_text(std::string_view text, std::uint8_t* out, std::size_t count) {
    if (text.size() != url_safe_length(count)) return false;
    // The last character may hold the last bits of the last byte and some
    // unused ones; the writer leaves those clear, so that each text is one.
    const Reading reading = read_bytes(text, out, count);
    return reading.complete && reading.used == text.size() && reading.leftover == 0;
}

}  // namespace sprite
