#include "editor/load_save.h"

namespace editor {

// Placeholders until loading and saving are built.
void save_sprite(Editor&) {}
void load_sprite(Editor&) {}
void read_sprite_file(Editor&) {}

}  // namespace editor
