#pragma once
// F1: the list of keys typed out on page 1, with a tone per character; the
// space bar skips the typing, Esc afterwards returns to painting mode.

#include "editor/editor.h"

namespace editor {

void show_help(Editor& ed);

}  // namespace editor
