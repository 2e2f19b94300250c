#pragma once
// The file name dialog of loading (F2) and saving (F3), in text mode.

#include "editor/editor.h"

namespace editor {

// Takes the undo snapshot, shows the dialog page and lets the user edit
// file_name. A drive and a directory typed in front of the name become the
// current drive and directory; file_name is left holding the bare name.
// Returns in text mode; Esc in the input field does not return (GiveUp).
void file_dialog(Editor& ed);

// What the dialog does with the text once it is accepted: a drive and a
// directory in front of file_name become the current drive and directory,
// and file_name keeps the bare name.
void enter_typed_path(Editor& ed);

}  // namespace editor
