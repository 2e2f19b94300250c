#pragma once
// The smallest rectangle of the field that holds every non-empty cell.

#include "editor/editor.h"

namespace editor {

// Scans the preview and sets extent_left/top/right/bottom. On an empty
// field it shows "Sprite-Feld ist leer!" for a second and returns false:
// the caller then abandons its operation.
bool compute_extent(Editor& ed);

}  // namespace editor
