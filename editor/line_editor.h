#pragma once
// The input field of the file name dialog: edits file_name in place on the
// text screen, in overwrite or insert mode.

#include "editor/editor.h"

namespace editor {

// Edits file_name in the field of edit_max positions starting at
// (edit_row, edit_column). Returns on Enter with the text cursor hidden; on
// Esc puts the editor screen back from the snapshot and throws GiveUp.
void edit_line(Editor& ed, int edit_row, int edit_column, int edit_max);

}  // namespace editor
