#pragma once
// How long a program that polls for keys, with nothing drawn in between, may
// sleep on the input queue: until the next thing that can change what it
// sees by itself. A key ends the sleep early in any case.

#include "console/backend.h"

namespace console {

// With nothing on the screen that changes by itself the sleep is this long;
// a key ends it at once, so it only bounds the wait.
constexpr double longest_idle_wait_seconds = 10.0;

// Seconds from now until the frame's picture can next change by itself: the
// text cursor's next blink when it is shown, else longest_idle_wait_seconds.
double idle_wait_seconds(const Frame& frame, double now);

}  // namespace console
