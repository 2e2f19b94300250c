#pragma once
// What `spredit --help` prints.

namespace editor {

extern const char* const usage_text;

}  // namespace editor
