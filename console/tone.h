#pragma once
// How a tone sounds, the same from every backend: its loudness and the ramp
// at both ends that keeps starting and ending it from clicking.

namespace console {

constexpr double tone_volume = 0.12;  // of full scale
constexpr double tone_ramp_seconds = 0.004;

}  // namespace console
