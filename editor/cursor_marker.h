#pragma once
// The cursor marker: the captured dot pattern laid over the cursor cell,
// white on an empty cell and black on a painted one.

#include "editor/editor.h"

namespace editor {

// Saves the cursor cell into cursor_save and inverts the pattern's pixels.
void draw_cursor_marker(Editor& ed);
// Puts cursor_save back where it was taken, even if the cursor has moved.
void remove_cursor_marker(Editor& ed);

}  // namespace editor
