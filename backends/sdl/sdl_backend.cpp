#include "backends/sdl/sdl_backend.h"

#include <SDL.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <stdexcept>

#include "backends/sdl/display_check.h"
#include "backends/sdl/drawing_choice.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_keys.h"
#include "backends/sdl/sdl_video.h"
#include "console/cursor_blink.h"
#include "console/display_pace.h"
#include "console/keys.h"
#include "console/program_end.h"
#include "host/host_files.h"
#include "machine/cp437.h"

namespace backends::sdl {
namespace {

constexpr double milliseconds_per_second = 1000.0;
constexpr double tone_fade_check_seconds = 0.05;

void terminate_on_hang_up(int) { ::raise(SIGTERM); }

// A hang-up (the terminal or the session gone) ends the program as SIGTERM
// does, which SDL turns into the quit event that a closed window sends: it
// is taken with the keys, so an operation under way (a save) completes
// first. A hang-up ignored or handled when the program started stays so.
void end_on_hang_up() {
    struct sigaction before {};
    if (::sigaction(SIGHUP, nullptr, &before) != 0 || before.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = terminate_on_hang_up;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

struct SdlBackend::State {
    std::optional<SdlVideo> video;
    SdlAudio audio;
    host::PosixFileSystem files;
    std::deque<std::string> keys;
    Uint16 held_modifiers = 0;                     // as of the last key event taken from the queue
    std::string pending_navigation;                // of a keypad press whose text may follow
    SDL_Keycode pending_right_alt = SDLK_UNKNOWN;  // a letter pressed with the right Alt
    bool repeat_dropped = false;                   // the last press, whose text goes with it
    console::Frame frame;                          // the last frame presented
    console::DisplayPace pace;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    double now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    bool cursor_lit() const { return console::cursor_lit_at(now()); }
    double next_blink() const { return console::next_blink_after(now()); }

    void handle(const SDL_Event& event);
    void handle_key_press(const SDL_KeyboardEvent& event);
    void handle_text(const char* utf8);
    void settle_pending_press();
    void take_events(const SDL_Event* first);
    void pump();
    void wait_until(double deadline, bool until_key);
};

void SdlBackend::State::handle_key_press(const SDL_KeyboardEvent& event) {
    const SDL_Keysym& key = event.keysym;
    held_modifiers = key.mod;
    repeat_dropped = !console::keys::queues_key(event.repeat != 0, keys.size());
    if (repeat_dropped) return;
    if (is_fullscreen_toggle(key)) {
        if (event.repeat == 0) video->toggle_fullscreen();
        return;
    }
    if (is_numlock_key(key.sym)) {
        // With NumLock on the digit follows as text; act on that one alone.
        // Otherwise the key navigates, unless the host types a digit for it
        // all the same (Shift with NumLock off, on some keyboard layouts).
        const bool digit_follows = (key.mod & KMOD_NUM) != 0 && (key.mod & KMOD_SHIFT) == 0;
        if (!digit_follows) pending_navigation = keypad_navigation(key.sym, key.mod);
        return;
    }
    if (may_be_altgr(key)) {
        pending_right_alt = key.sym;
        return;
    }
    std::string string = key_of_press(key);
    if (!string.empty()) keys.push_back(std::move(string));
}

void SdlBackend::State::handle_text(const char* utf8) {
    if (repeat_dropped) return;
    if (pending_right_alt != SDLK_UNKNOWN) {
        // The right Alt typed the letter itself: the layout has no AltGr.
        const bool alt = types_plain_letter(pending_right_alt, utf8);
        if (alt) keys.push_back(console::keys::alt_letter(static_cast<char>(pending_right_alt)));
        pending_right_alt = SDLK_UNKNOWN;
        if (alt) return;
    }
    if ((held_modifiers & non_typing_modifiers) != 0) return;
    for (const char c : machine::typed_characters(utf8)) keys.emplace_back(1, c);
}

void SdlBackend::State::settle_pending_press() {
    if (!pending_navigation.empty()) keys.push_back(pending_navigation);
    pending_navigation.clear();
    // AltGr with a letter that types nothing: that is Alt with the letter.
    if (pending_right_alt != SDLK_UNKNOWN) {
        keys.push_back(console::keys::alt_letter(static_cast<char>(pending_right_alt)));
    }
    pending_right_alt = SDLK_UNKNOWN;
}

void SdlBackend::State::handle(const SDL_Event& event) {
    // The text of a key press comes right after the press, in the same batch.
    if (event.type == SDL_TEXTINPUT) {
        pending_navigation.clear();
    } else {
        settle_pending_press();
        repeat_dropped = false;
    }
    switch (event.type) {
        case SDL_QUIT: throw console::ProgramEnd{0};
        case SDL_KEYDOWN: handle_key_press(event.key); break;
        case SDL_KEYUP: held_modifiers = event.key.keysym.mod; break;
        case SDL_TEXTINPUT: handle_text(event.text.text); break;
        case SDL_WINDOWEVENT: video->handle(event.window); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: video->targets_lost(); break;
        default: break;
    }
}

// Handles the events already queued, after first (when given).
void SdlBackend::State::take_events(const SDL_Event* first) {
    if (first != nullptr) handle(*first);
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handle(event);
    }
    settle_pending_press();
    video->show(frame, cursor_lit());
    audio.pause_when_silent();
}

// Fetches what the host has sent and handles it.
void SdlBackend::State::pump() {
    SDL_PumpEvents();
    take_events(nullptr);
}

// Sleeps on the event queue, waking for events and for the cursor's blink.
void SdlBackend::State::wait_until(double deadline, bool until_key) {
    for (;;) {
        if (until_key && !keys.empty()) return;
        const double left = deadline - now();
        if (left <= 0) return;
        double wake = video->cursor_blinks() ? std::min(left, next_blink() - now()) : left;
        // A tone that has ended still keeps the audio device running until
        // the device is paused.
        if (audio.playing()) wake = std::min(wake, tone_fade_check_seconds);
        const int timeout = std::max(1, static_cast<int>(std::ceil(wake * milliseconds_per_second)));
        SDL_Event event;
        // Always with an event: the form without one loses wake-ups.
        const bool got = SDL_WaitEventTimeout(&event, timeout) != 0;
        take_events(got ? &event : nullptr);
    }
}

SdlBackend::SdlBackend(const std::string& window_title, const WindowIcon& icon)
    : state_(std::make_unique<State>()) {
    // Asked for by name (environment or hint), before our own choice below.
    const bool driver_named = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    skip_unreachable_wayland();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (driver_named) {
            throw std::runtime_error(std::string("cannot start the display: ") + SDL_GetError());
        }
        throw std::runtime_error(no_display_message());
    }
    if (shows_nothing(SDL_GetCurrentVideoDriver()) && !driver_named) {
        SDL_Quit();
        throw std::runtime_error(no_display_message());
    }
    try {
        state_->video.emplace(window_title, icon, choose_drawing(drawing_facts_here()));
    } catch (...) {
        SDL_Quit();
        throw;
    }
    SDL_StartTextInput();
    end_on_hang_up();
}

SdlBackend::~SdlBackend() { shut_down(); }

void SdlBackend::present(const console::Frame& frame) {
    if (!state_->video) return;
    state_->pace.presented(state_->frame, frame);
    state_->frame = frame;
    state_->video->show(frame, state_->cursor_lit());
}

bool SdlBackend::refresh_due() { return state_->video && state_->pace.due(now()); }

std::string SdlBackend::poll_key() {
    if (!state_->video) return "";
    state_->pump();
    if (state_->keys.empty()) return "";
    std::string key = std::move(state_->keys.front());
    state_->keys.pop_front();
    return key;
}

void SdlBackend::wait_for_input(double max_seconds) {
    if (!state_->video) return;
    state_->wait_until(now() + max_seconds, true);
}

double SdlBackend::now() { return state_->now(); }

void SdlBackend::sleep_until(double t) {
    if (!state_->video) return;
    state_->wait_until(t, false);
}

void SdlBackend::start_tone(double frequency, double seconds) { state_->audio.start_tone(frequency, seconds); }

void SdlBackend::shut_down() {
    if (!state_->video) return;
    state_->audio.close();
    state_->video.reset();
    SDL_Quit();
}

host::HostFileSystem& SdlBackend::files() { return state_->files; }

}  // namespace backends::sdl
