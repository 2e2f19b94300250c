/*
 * Plays timed square-wave tones through an SDL audio device that is opened on the first tone.
 * start_tone hands the tone to a SquareWave that callback reads from SDL's audio thread, so the
 * main thread touches the wave only under the device lock. The device runs from start_tone until
 * pause_when_silent finds the wave silent, and close gives everything back.
 */
#include "backends/sdl/sdl_audio.h"

#include <filesystem>
#include <system_error>

namespace backends::sdl {
namespace {

constexpr int wanted_sample_rate = 48000;
constexpr Uint16 buffer_samples = 1024;

// Sound servers can reach a speaker elsewhere; the sound card drivers only
// report their failure loudly on stderr where the machine has no card.
constexpr const char* drivers_without_cards = "pulseaudio,pipewire";

void avoid_drivers_that_cannot_work() {
#ifdef __linux__
    std::error_code error;
    const bool has_cards = std::filesystem::exists("/dev/snd", error);
    if (!has_cards && SDL_GetHint(SDL_HINT_AUDIODRIVER) == nullptr) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers_without_cards);
    }
#endif
}

}  // namespace

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open() {
    if (device_ != 0) return true;
    // One failure is final for this object: later tones return here at once instead of probing the
    // host again.
    if (unavailable_) return false;
    // A machine without sound is normal: fail once, quietly, and stay silent.
    avoid_drivers_that_cannot_work();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        unavailable_ = true;
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = wanted_sample_rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = buffer_samples;
    wanted.callback = &SdlAudio::callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // Only the frequency may differ from the request; SDL converts format and channel count
    // itself, so the callback can rely on mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unavailable_ = true;
        return false;
    }
    // A new device starts paused, so the callback cannot run before the wave exists. The wave
    // takes the rate obtained, which keeps pitch right at, say, 44100.
    wave_ = std::make_unique<SquareWave>(got.freq);
    return true;
}

void SdlAudio::callback(void* self, Uint8* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    // SDL counts bytes: 4096 of them are 1024 float samples.
    audio.wave_->fill(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
}

void SdlAudio::start_tone(double frequency, double seconds) {
    if (!open()) return;
    SDL_LockAudioDevice(device_);
    wave_->start(frequency, seconds);
    SDL_UnlockAudioDevice(device_);
    if (!playing_) {
        SDL_PauseAudioDevice(device_, 0);
        playing_ = true;
    }
}

void SdlAudio::pause_when_silent() {
    if (!playing_) return;
    SDL_LockAudioDevice(device_);
    const bool silent = wave_->silent();
    SDL_UnlockAudioDevice(device_);
    if (silent) {
        SDL_PauseAudioDevice(device_, 1);
        playing_ = false;
    }
}

void SdlAudio::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    playing_ = false;
}

}  // namespace backends::sdl
