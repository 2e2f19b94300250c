#pragma once
// Tones through an SDL audio device. Without a usable device every tone is
// silent; the caller's timing does not depend on the sound.

#include <SDL.h>

#include <memory>

#include "backends/sdl/square_wave.h"

namespace backends::sdl {

class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void start_tone(double frequency, double seconds);
    // Pauses the device once the last tone has faded, so silence costs nothing.
    void pause_when_silent();
    // The device runs: a tone sounds or has yet to be found faded.
    bool playing() const { return playing_; }
    void close();

private:
    bool open();
    static void callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    bool unavailable_ = false;
    bool playing_ = false;
    std::unique_ptr<SquareWave> wave_;
};

}  // namespace backends::sdl
