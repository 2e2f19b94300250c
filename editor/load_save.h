#pragma once
// Loading and saving SPT files from painting mode.

#include "editor/editor.h"

namespace editor {

void save_sprite(Editor& ed);       // F3; ends at the top of the main loop
void load_sprite(Editor& ed);       // F2; ends in editor_reset
void read_sprite_file(Editor& ed);  // second half of a load, from editor_setup

}  // namespace editor
