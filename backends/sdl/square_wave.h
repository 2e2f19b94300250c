#pragma once
// The tone generator: a square wave whose loudness follows a short ramp at
// both ends of a tone, and whose phase runs on across tones and buffers, so
// starting, ending or changing a tone never clicks.

#include <cstddef>

#include "console/tone.h"

namespace backends::sdl {

class SquareWave {
public:
    static constexpr float volume = static_cast<float>(console::tone_volume);
    static constexpr double ramp_seconds = console::tone_ramp_seconds;

    explicit SquareWave(int sample_rate);

    // Replaces whatever sounds now; the new tone ramps in from the present level.
    void start(double frequency, double seconds);
    // Writes the next samples (mono, -1..1).
    void fill(float* out, std::size_t count);
    // True once the tone has ended and faded out.
    bool silent() const;

private:
    double sample_rate_;
    double ramp_step_;
    double phase_ = 0;  // 0..1, the first half is high
    double phase_step_ = 0;
    double samples_left_ = 0;  // of the tone at full length
    double level_ = 0;         // 0..1, the ramped loudness
};

}  // namespace backends::sdl
