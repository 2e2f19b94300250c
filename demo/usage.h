#pragma once
// What `shipdemo --help` prints.

namespace demo {

extern const char* const usage_text;

}  // namespace demo
