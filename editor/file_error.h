#pragma once
// The file error dialog: the failure handler the editor installs at start-up.

#include <string>

#include "editor/editor.h"
#include "machine/failure.h"

namespace editor {

// Returns to repeat the failed step; throws GiveUp or NewInput otherwise.
void file_error(Editor& ed, machine::Condition condition);

// The German cause shown for a condition; empty for the unnamed ones.
std::string cause_text(machine::Condition condition);

}  // namespace editor
