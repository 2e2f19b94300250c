#pragma once
// Painting mode: the editor's key loop. Each pass draws the cursor marker,
// waits for a key and carries it out; operations come back to the top of
// the loop by returning, or, from deep inside the file dialogs, by throwing
// GiveUp or NewInput.

#include "editor/editor.h"

namespace editor {

// Runs passes until Alt+X ends the program.
[[noreturn]] void main_loop(Editor& ed);

}  // namespace editor
