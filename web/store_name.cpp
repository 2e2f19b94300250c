#include "web/store_name.h"

#include "editor/dialog_layout.h"

namespace web {
namespace {

const std::string spt_extension = ".SPT";
constexpr char replacement = '_';

// After the last "/" or "\", both of which the programs take as separators.
std::string_view base_name(std::string_view name) {
    const std::size_t last = name.find_last_of("/\\");
    return last == std::string_view::npos ? name : name.substr(last + 1);
}

// Up to the last ".": a PNG becomes an SPT file, an SPT keeps its name.
std::string_view without_extension(std::string_view name) {
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One character per code point of UTF-8: the bytes that continue one are skipped.
bool continues_code_point(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

char typed_form(char c) {
    if (is_letter(c)) return static_cast<char>(c & ~0x20);
    if (is_digit(c) || c == '-' || c == '_') return c;
    return replacement;
}

}  // namespace

StoreName store_name(std::string_view file_name) {
    StoreName result;
    std::string stem;
    bool has_letter_or_digit = false;
    for (const char c : without_extension(base_name(file_name))) {
        if (continues_code_point(c)) continue;
        if (stem.size() == static_cast<std::size_t>(editor::name_field_length)) break;
        stem += typed_form(c);
        has_letter_or_digit = has_letter_or_digit || is_letter(c) || is_digit(c);
    }
    if (!has_letter_or_digit) {
        result.refusal = std::string(file_name) +
                         ": the editor cannot type this name. Give the file a name of letters or digits and "
                         "open it again.";
        return result;
    }
    result.name = stem + spt_extension;
    return result;
}

std::string numbered_store_name(std::string_view name, int number) {
    const std::string suffix = std::string(1, replacement) + std::to_string(number);
    const std::string_view stem = without_extension(name);
    const std::size_t room = static_cast<std::size_t>(editor::name_field_length) - suffix.size();
    return std::string(stem.substr(0, room)) + suffix + spt_extension;
}

}  // namespace web
