#include "backends/sdl/square_wave.h"

#include <algorithm>

namespace backends::sdl {
namespace {

// Below this the level is silence; rounding must not keep a tone alive.
constexpr double inaudible = 1e-6;

}  // namespace

SquareWave::SquareWave(int sample_rate)
    : sample_rate_(sample_rate), ramp_step_(1.0 / (ramp_seconds * sample_rate)) {}

void SquareWave::start(double frequency, double seconds) {
    phase_step_ = frequency / sample_rate_;
    samples_left_ = seconds * sample_rate_;
}

void SquareWave::fill(float* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // Aim for full loudness, falling off over the last ramp of the tone,
        // and move towards it no faster than one ramp allows.
        const double target = std::min(1.0, samples_left_ * ramp_step_);
        level_ = std::clamp(target, level_ - ramp_step_, level_ + ramp_step_);
        if (level_ < inaudible) level_ = 0;
        samples_left_ = std::max(0.0, samples_left_ - 1);

        const float sign = phase_ < 0.5 ? 1.0f : -1.0f;
        out[i] = sign * volume * static_cast<float>(level_);
        phase_ += phase_step_;
        phase_ -= static_cast<int>(phase_);
    }
}

bool SquareWave::silent() const { return samples_left_ <= 0 && level_ <= 0; }

}  // namespace backends::sdl
