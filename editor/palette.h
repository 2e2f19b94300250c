#pragma once
// F4: the 16 colours on page 1; a two-digit number chooses fg_colour, Esc
// leaves it as it was. Page 0 is not touched.

#include "editor/editor.h"

namespace editor {

void show_palette(Editor& ed);

}  // namespace editor
