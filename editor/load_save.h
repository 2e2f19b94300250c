#pragma once
// Loading and saving SPT files from painting mode.

#include <string>

#include "editor/editor.h"

namespace editor {

void save_sprite(Editor& ed);  // F3; ends at the top of the main loop
void load_sprite(Editor& ed);  // F2; ends in editor_reset
// F2 with this name typed ("C:\home\web\ROCKET.SPT"), without the dialog:
// for a file the user has just brought in.
void load_arrived_sprite(Editor& ed, const std::string& name);
void read_sprite_file(Editor& ed);  // second half of a load, from editor_setup

}  // namespace editor
