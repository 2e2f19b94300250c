#pragma once
// The text cursor's blink: lit and dark for the same time each, on a clock
// of seconds that starts lit at 0.

#include <cmath>

#include "console/backend.h"

namespace console {

// True when the frame shows the text cursor, which blinks by itself.
inline bool cursor_blinks(const Frame& frame) { return frame.text_mode && frame.cursor.shown; }

constexpr double cursor_blink_phase_seconds = 8.0 / 60.0;

inline bool cursor_lit_at(double seconds) {
    return static_cast<long long>(std::floor(seconds / cursor_blink_phase_seconds)) % 2 == 0;
}

// The first change of the blink after the given time.
inline double next_blink_after(double seconds) {
    return (std::floor(seconds / cursor_blink_phase_seconds) + 1) * cursor_blink_phase_seconds;
}

}  // namespace console
