#pragma once
// Painting mode: the editor's key loop. Each pass draws the cursor marker,
// waits for a key and carries it out; operations come back to the top of
// the loop by returning, or, from deep inside the file dialogs, by throwing
// GiveUp or NewInput.

#include "editor/editor.h"

namespace editor {

// Runs action and whatever a NewInput from the file error page asks for:
// the load or save (told apart by ed.ext_key) starts again, and may in turn
// give up or ask again. False when it gave up (GiveUp).
bool run_until_settled(Editor& ed, void (*action)(Editor&));

// Runs passes until Alt+X ends the program.
[[noreturn]] void main_loop(Editor& ed);

}  // namespace editor
