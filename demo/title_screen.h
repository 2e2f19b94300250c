#pragma once
// The title screen in text mode and the wait for the space bar.

#include "console/console.h"

namespace demo {

void show_title(console::Console& con);
// Reads and discards every key until the space bar; nothing else leaves.
void wait_for_space(console::Console& con);

}  // namespace demo
