#pragma once
// F7: fills the area around the cursor cell that is bounded by cells of
// fg_colour (4-connected, on the preview) with fg_colour.

#include "editor/editor.h"

namespace editor {

void area_fill(Editor& ed);

}  // namespace editor
