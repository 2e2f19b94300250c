#include "editor/file_error.h"

namespace editor {

// Placeholder until the error page is built: give up at once.
void file_error(Editor&, console::Condition) { throw GiveUp{}; }

}  // namespace editor
