// Console: keys, delays and tones: the points where a program waits and the
// picture is shown.

#include <cmath>

#include "console/console.h"
#include "console/console_state.h"
#include "console/idle_wait.h"
#include "machine/numbers.h"

namespace console {

namespace {

constexpr double lowest_tone_frequency = 37;
// Waking a hair after a tick boundary keeps rounding from landing just short.
constexpr double tick_margin_seconds = 1e-7;

long long tick_at(double seconds) {
    return static_cast<long long>(std::floor(seconds * machine::ticks_per_second));
}

}  // namespace

std::string Console::read_key() {
    State& s = *state_;
    const Frame shown = s.present();
    std::string key = s.backend.poll_key();
    if (!key.empty()) return key;
    // Polling again with nothing drawn in between: the program is idle, and
    // sleeps until a key or until the picture changes by itself.
    if (s.activity == s.activity_at_empty_read) {
        s.backend.wait_for_input(idle_wait_seconds(shown, s.backend.now()));
    }
    s.activity_at_empty_read = s.activity;
    return key;
}

// Waits for the given number of changes of the tick counter; the first may
// come at once.
void Console::delay(double seconds) {
    State& s = *state_;
    s.present();
    const int ticks = machine::round_to_int(seconds * machine::ticks_per_second);
    if (ticks <= 0) return;
    const long long target = tick_at(s.backend.now()) + ticks;
    const double target_time = static_cast<double>(target) / machine::ticks_per_second + tick_margin_seconds;
    while (tick_at(s.backend.now()) < target) s.backend.sleep_until(target_time);
}

void Console::tone(double frequency, double duration_ticks) {
    run_guarded([&] {
        if (!(frequency >= lowest_tone_frequency) || !(duration_ticks >= 0)) {
            throw machine::Failure(machine::Condition::invalid_call);
        }
    });
    State& s = *state_;
    s.present();
    const double seconds = duration_ticks / machine::ticks_per_second;
    if (seconds <= 0) return;
    s.backend.start_tone(frequency, seconds);
    s.backend.sleep_until(s.backend.now() + seconds);
}

}  // namespace console
