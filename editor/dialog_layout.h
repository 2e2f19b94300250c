#pragma once
// Layout shared by the pages of the file name dialog and the file error
// dialog.

#include <algorithm>

#include "machine/numbers.h"

namespace editor {

// The characters the input field of the file name dialog takes.
constexpr int name_field_length = 24;

// Shown in the empty positions of the input field.
constexpr char empty_field_sign[] = "\xFA";  // "·"

// The column from which a line of the given length stands centred, by the
// integer part of (82 - length) / 2; a line too long to centre starts at
// the left edge.
inline int centred_column(int length) {
    constexpr int centring_width = 82;
    return std::max(1, machine::integer_part((centring_width - length) / 2.0));
}

}  // namespace editor
