#pragma once
// Operations on the whole sprite, entered from painting mode with the cursor
// marker removed and fg_colour as the console's foreground colour. Each
// returns to the top of the main loop.

#include "editor/editor.h"

namespace editor {

// F6: every cell of the colour under the cursor takes fg_colour.
void replace_colour(Editor& ed);
// F9: the sprite's extent moves to the middle of the field.
void centre_sprite(Editor& ed);
// F10: the extent moves to the bottom-right corner, next time to the
// top-left, alternately.
void move_to_corner(Editor& ed);
// F11 and F12: the sprite turns over within its extent, left to right or
// top to bottom.
void mirror_horizontal(Editor& ed);
void mirror_vertical(Editor& ed);

}  // namespace editor
