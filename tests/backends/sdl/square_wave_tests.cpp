/*
 * Runs the square wave generator at 48000 samples a second without an audio device and judges
 * level, pitch and continuity from the samples alone. A test starts a tone by frequency and
 * seconds, then draws samples with play. Each draw moves the wave on, so the order and size of the
 * draws decide which part of the tone is examined.
 */
#include "backends/sdl/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace backends::sdl {
namespace {

constexpr int rate = 48000;
constexpr float full = SquareWave::volume;
const int ramp = static_cast<int>(SquareWave::ramp_seconds * rate);

std::vector<float> play(SquareWave& wave, int count) {
    std::vector<float> out(count);
    wave.fill(out.data(), out.size());
    return out;
}

// The range is half open, and to must not exceed the number of samples. An empty range gives 0.
float loudest(const std::vector<float>& samples, int from, int to) {
    float peak = 0;
    for (int i = from; i < to; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

TEST(SquareWave, RampsInAndOutAndThenFallsSilent) {
    SquareWave wave(rate);
    wave.start(1200, 0.1);
    // This draws 9600 samples of a 4800-sample tone, so the second half must be silence.
    const auto samples = play(wave, rate / 5);
    const int length = rate / 10;

    EXPECT_LT(std::abs(samples[0]), full / ramp * 2) << "first sample";
    EXPECT_LT(loudest(samples, 0, ramp / 4), full / 2) << "start is ramped";
    EXPECT_FLOAT_EQ(loudest(samples, ramp, length - ramp), full) << "middle at full volume";
    EXPECT_LT(loudest(samples, length - ramp / 4, length), full / 2) << "end is ramped";
    EXPECT_EQ(loudest(samples, length, rate / 5), 0.0f) << "after the tone";
    EXPECT_TRUE(wave.silent());
}

TEST(SquareWave, HasTheFrequencyAsked) {
    SquareWave wave(rate);
    wave.start(1200, 1.0);
    const auto samples = play(wave, rate);
    int rises = 0;
    // One rise from negative to positive marks one cycle; the first cycle may have no rise before
    // it, hence the tolerance.
    for (int i = 1; i < rate; ++i) rises += samples[i - 1] < 0 && samples[i] > 0;
    EXPECT_NEAR(rises, 1200, 2);
}

TEST(SquareWave, KeepsItsPhaseAcrossBuffers) {
    SquareWave whole(rate);
    SquareWave pieces(rate);
    whole.start(50, 0.2);
    pieces.start(50, 0.2);
    const auto expected = play(whole, 9000);
    std::vector<float> joined;
    // The sizes add up to 9000, inside the 9600-sample tone, and cut its 960-sample cycles at
    // uneven places.
    for (const int size : {1, 511, 1024, 17, 7447}) {
        const auto part = play(pieces, size);
        joined.insert(joined.end(), part.begin(), part.end());
    }
    EXPECT_EQ(joined, expected);
}

TEST(SquareWave, ANewToneWhileOneSoundsDoesNotDropTheLevel) {
    SquareWave wave(rate);
    wave.start(1200, 0.1);
    // Half of the first tone's 4800 samples are drawn, so the next start interrupts it at full
    // level.
    play(wave, rate / 20);
    wave.start(50, 0.1);
    const auto samples = play(wave, ramp);
    EXPECT_FLOAT_EQ(loudest(samples, 0, ramp), full);
    EXPECT_GT(std::abs(samples[0]), full * 0.9f);
}

TEST(SquareWave, AToneShorterThanTwoRampsStillFadesBothWays) {
    SquareWave wave(rate);
    // The tone is only one ramp long, too short for a full fade in followed by a full fade out.
    wave.start(50, SquareWave::ramp_seconds);
    const auto samples = play(wave, 4 * ramp);
    EXPECT_LT(std::abs(samples[0]), full / 4);
    EXPECT_GT(loudest(samples, 0, ramp), 0.0f);
    EXPECT_EQ(loudest(samples, 2 * ramp, 4 * ramp), 0.0f);
}

}  // namespace
}  // namespace backends::sdl
