/*
 * Translates between code page 437 and UTF-8 through one table for the bytes from 0x80 up, while
 * lower bytes keep their value. Going out, each byte becomes a code point and then one to three
 * UTF-8 bytes. Coming in, code points are decoded one at a time and looked up in the same table,
 * and typed text takes that route too before its bytes are filtered by range.
 */
#include "machine/cp437.h"

#include <array>

namespace machine {
namespace {

// Indexed by byte - 0x80, so the order is the mapping in both directions: entry 2 is 0x00E9, hence
// byte 0x82.
constexpr std::array<char32_t, 128> upper_half = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Three bytes are enough because the largest code point in upper_half is 0x25A0. For 0x2592 the
// last branch gives E2 96 92.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns 0xFFFFFFFF on
// a broken sequence (and skips one byte).
char32_t next_code_point(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // Tested before the loop so that text[i + k] stays inside the text when a sequence is cut
    // short.
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xFFFFFFFF;
    }
    // The mask strips the length marker from the lead byte: for C3 A9, 0xC3 & 0x1F is 3, and 3 <<
    // 6 | 0x29 gives 0xE9.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if ((byte & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh
            // and an ASCII letter there survives.
            ++i;
            return 0xFFFFFFFF;
        }
        cp = (cp << 6) | (byte & 0x3F);
    }
    i += length;
    return cp;
}

}  // namespace

char32_t cp437_code_point(unsigned char byte) { return byte < 0x80 ? byte : upper_half[byte - 0x80]; }

int cp437_byte(char32_t code_point) {
    if (code_point < 0x80) return static_cast<int>(code_point);
    for (std::size_t k = 0; k < upper_half.size(); ++k) {
        if (upper_half[k] == code_point) return static_cast<int>(0x80 + k);
    }
    return -1;
}

std::string cp437_to_utf8(std::string_view text) {
    std::string out;
    for (char c : text) append_utf8(out, cp437_code_point(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8_to_cp437(std::string_view text, char replacement) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const int byte = cp437_byte(next_code_point(text, i));
        out += byte < 0 ? replacement : static_cast<char>(byte);
    }
    return out;
}

std::string typed_characters(std::string_view utf8) {
    constexpr int first_typed_byte = 32;
    constexpr int last_typed_byte = 254;
    std::string typed;
    // The zero byte given as replacement lies below 32, so the range test drops it together with
    // the control characters.
    for (const char c : utf8_to_cp437(utf8, '\0')) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= first_typed_byte && byte <= last_typed_byte) typed += c;
    }
    return typed;
}

}  // namespace machine
