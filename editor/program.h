#pragma once
// spredit from its title screen to the end of painting mode.

#include "editor/editor.h"

namespace editor {

// Runs the editor on ed's console; ed keeps the state for a caller that
// looks at it after the run has ended.
void run_editor(Editor& ed);

}  // namespace editor
