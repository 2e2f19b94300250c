#pragma once
// The pace of a display that shows what is in memory at each refresh.
// Between two waits a backend shows a changed picture only once the change
// has stood for a refresh: drawing that goes on longer is seen as it goes (a
// sprite built column by column), and a short burst of drawing, which no
// refresh would have caught either, costs nothing. A picture that a mode
// change, a page switch or a clear is about to replace is the exception:
// the console shows it and keeps it for a refresh (console_state.h).

#include "console/backend.h"

namespace console {

// The refresh of the monitors this screen mode was made for.
constexpr double display_refresh_seconds = 1.0 / 70;

class DisplayPace {
public:
    // A new picture went to the display.
    void shown() { changed_ = false; }
    // A frame presented after last: a new picture when it shows another
    // page or another generation of it.
    void presented(const Frame& last, const Frame& next) {
        if (next.generation != last.generation || next.picture != last.picture) shown();
    }
    // Asked between waits, with the picture changed since it was shown.
    bool due(double now) {
        if (!changed_) {
            changed_ = true;
            changed_at_ = now;
            return false;
        }
        return now - changed_at_ >= display_refresh_seconds;
    }

private:
    bool changed_ = false;
    double changed_at_ = 0;
};

}  // namespace console
