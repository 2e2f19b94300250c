/*
 * Returns the time left until the next cursor blink, capped at the longest idle wait.
 */
#include "console/idle_wait.h"

#include <algorithm>

#include "console/cursor_blink.h"

namespace console {

double idle_wait_seconds(const Frame& frame, double now) {
    if (!cursor_blinks(frame)) return longest_idle_wait_seconds;
    return std::min(longest_idle_wait_seconds, next_blink_after(now) - now);
}

}  // namespace console
