// The backend on SDL's dummy video and audio drivers, with host events put
// straight into SDL's queue: what reaches poll_key, in what order.

#include "backends/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "console/keys.h"
#include "console/page.h"
#include "console/program_end.h"

namespace backends::sdl {
namespace {

// Each test gets a new fixture object and so a new backend. The helpers that push events are
// static because SDL's queue belongs to the process, which also lets the threads in the tests
// below push keys without a pointer to the fixture.
class SdlBackendTest : public ::testing::Test {
protected:
    SdlBackendTest() {
        // SDL reads the driver names when its subsystems start, so both must be set before the
        // backend is built. That is why the backend is a pointer filled in here: a plain member
        // would be constructed before this body runs.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = std::make_unique<SdlBackend>("test");
    }

    // SDL_PushEvent copies the event into the queue, so the local one may go out of scope. A
    // repeat other than 0 marks a press made by holding the key down.
    static void key_down(SDL_Keycode code, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat;
        event.key.keysym.sym = code;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
    static void key_up(SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYUP;
        event.key.keysym.sym = code;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
    static void text(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event starts zeroed and the copy stops one byte short of the buffer, so the text
        // stays terminated even when it is cut.
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }
    // A key that types: its press, then the text the host made of it.
    static void typed(SDL_Keycode code, const char* utf8, Uint16 modifiers = KMOD_NONE) {
        key_down(code, modifiers);
        text(utf8);
        key_up(code, modifiers);
    }

    std::vector<std::string> keys_waiting() {
        std::vector<std::string> keys;
        // An empty string means that no key is waiting. Events that give no key, such as a release
        // or a letter's bare press, must therefore be passed over inside poll_key, or the list
        // would end at the first of them.
        for (std::string key = backend->poll_key(); !key.empty(); key = backend->poll_key()) {
            keys.push_back(key);
        }
        return keys;
    }

    std::unique_ptr<SdlBackend> backend;
};

using Keys = std::vector<std::string>;

TEST_F(SdlBackendTest, TextAndKeyPressesArriveInOrder) {
    key_down(SDLK_F1);
    typed(SDLK_a, "\xC3\xA4");
    key_down(SDLK_RETURN);
    typed(SDLK_SPACE, " ");
    key_down(SDLK_F12);
    EXPECT_EQ(keys_waiting(), (Keys{console::keys::f1, "\x84", console::keys::enter, " ", console::keys::f12}));
}

TEST_F(SdlBackendTest, TextTypedWithAltCtrlOrGuiIsDroppedButAltGrTypes) {
    key_down(SDLK_LALT, KMOD_LALT);
    typed(SDLK_x, "x", KMOD_LALT);
    key_up(SDLK_LALT);
    typed(SDLK_c, "c", KMOD_LCTRL);
    typed(SDLK_w, "w", KMOD_LGUI);
    typed(SDLK_q, "@", KMOD_RALT);
    typed(SDLK_y, "y");
    EXPECT_EQ(keys_waiting(), (Keys{console::keys::alt_x, "@", "y"}));
}

// Where the right Alt types the letter itself the layout has no AltGr, and
// the right Alt is Alt: Right-Alt+X ends the program on a US layout.
TEST_F(SdlBackendTest, RightAltIsAltWhereItTypesThePlainLetter) {
    typed(SDLK_x, "x", KMOD_RALT);
    typed(SDLK_x, "X", KMOD_RALT | KMOD_LSHIFT);
    typed(SDLK_q, "@", KMOD_RALT);         // AltGr on a German layout
    typed(SDLK_x, "\xC2\xBB", KMOD_RALT);  // "»", AltGr+X there
    key_down(SDLK_e, KMOD_RALT);           // AltGr with a letter that types nothing
    key_up(SDLK_e, KMOD_RALT);
    key_down(SDLK_F2, KMOD_RALT);
    typed(SDLK_a, "a");
    EXPECT_EQ(keys_waiting(), (Keys{console::keys::alt_x, console::keys::alt_x, "@", "\xAF",
                                    console::keys::alt_letter('e'), console::keys::extended(105), "a"}));
}

TEST_F(SdlBackendTest, ModifiedFunctionAndNavigationKeysAreKeysOfTheirOwn) {
    key_down(SDLK_F2, KMOD_LSHIFT);
    key_down(SDLK_HOME, KMOD_LCTRL);
    key_down(SDLK_LEFT, KMOD_RCTRL);
    key_down(SDLK_KP_7, KMOD_LCTRL);  // keypad Home, NumLock off
    key_down(SDLK_F10, KMOD_LALT);
    EXPECT_EQ(keys_waiting(),
              (Keys{console::keys::extended(85), console::keys::extended(119), console::keys::extended(115),
                    console::keys::extended(119), console::keys::extended(113)}));
}

TEST_F(SdlBackendTest, KeypadGivesTheDigitWithNumLockAndNavigationWithout) {
    typed(SDLK_KP_7, "7", KMOD_NUM);
    typed(SDLK_KP_4, "4", KMOD_NUM);
    key_down(SDLK_KP_7);
    key_down(SDLK_KP_4);
    key_down(SDLK_KP_5);  // no key without NumLock
    key_down(SDLK_KP_PERIOD);
    key_down(SDLK_KP_1, KMOD_NUM | KMOD_LSHIFT);  // Shift lifts NumLock
    typed(SDLK_KP_2, "2", KMOD_RSHIFT);           // where the host types all the same
    key_down(SDLK_KP_3, KMOD_RSHIFT);             // where it does not
    EXPECT_EQ(keys_waiting(), (Keys{"7", "4", console::keys::home, console::keys::cursor_left, console::keys::del,
                                    console::keys::end, "2", console::keys::extended(81)}));
}

// A held key fills the queue only so far, as a PC's keyboard buffer did, so
// a key pressed after it is taken soon; no press of its own is dropped.
TEST_F(SdlBackendTest, AHeldKeyRepeatsIntoAFullQueueNoFurther) {
    const std::size_t limit = console::keys::repeats_waiting_at_most;
    key_down(SDLK_RIGHT);
    for (int i = 0; i < 1000; ++i) key_down(SDLK_RIGHT, KMOD_NONE, 1);
    for (int i = 0; i < 100; ++i) {
        key_down(SDLK_6, KMOD_NUM, 1);
        text("6");
    }
    for (std::size_t i = 0; i < limit; ++i) key_down(SDLK_F5);  // pressed, not repeated
    key_down(SDLK_ESCAPE);
    Keys expected(limit, console::keys::cursor_right);
    expected.insert(expected.end(), limit, console::keys::f5);
    expected.emplace_back(console::keys::escape);
    EXPECT_EQ(keys_waiting(), expected);

    key_down(SDLK_6, KMOD_NUM, 1);
    text("6");
    key_down(SDLK_F3, KMOD_NONE, 1);
    EXPECT_EQ(keys_waiting(), (Keys{"6", console::keys::f3})) << "repeats into a queue with room";
}

TEST_F(SdlBackendTest, AltEnterIsNoKeyAndItsRepeatIsIgnored) {
    // SDL numbers windows from 1, so this is the backend's window as long as it is the first since
    // video started. The assertion stops the test before the lambda below could use a null window.
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    const auto fullscreen = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    key_down(SDLK_RETURN, KMOD_LALT);
    key_down(SDLK_RETURN, KMOD_LALT, 1);
    key_down(SDLK_RETURN, KMOD_LALT, 1);
    // Polling is what handles the queued presses, so the window's state can be checked only after
    // this call.
    EXPECT_EQ(keys_waiting(), Keys{});
    EXPECT_TRUE(fullscreen());
    key_down(SDLK_RETURN, KMOD_LALT);
    EXPECT_EQ(keys_waiting(), Keys{});
    EXPECT_FALSE(fullscreen());
}

TEST_F(SdlBackendTest, ClosingTheWindowEndsTheProgram) {
    key_down(SDLK_F1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    try {
        backend->poll_key();
        FAIL() << "no console::ProgramEnd";
    } catch (const console::ProgramEnd& end) {
        EXPECT_EQ(end.exit_code, 0);
    }
}

// Told with the keys, like a closed window: an operation under way, a save
// above all, completes first.
TEST_F(SdlBackendTest, AHangUpEndsTheProgramAsATerminationDoes) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        ::raise(signal);
        try {
            backend->poll_key();
            FAIL() << "no console::ProgramEnd";
        } catch (const console::ProgramEnd& end) {
            EXPECT_EQ(end.exit_code, 0);
        }
    }
}

TEST_F(SdlBackendTest, SleepingKeepsTheKeysThatArriveMeanwhile) {
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        key_down(SDLK_F5);
    });
    backend->sleep_until(backend->now() + 0.1);
    typist.join();
    EXPECT_EQ(keys_waiting(), Keys{console::keys::f5});
}

TEST_F(SdlBackendTest, WaitingForInputWakesWhenAKeyArrives) {
    // A lost wake-up would sleep the whole minute.
    constexpr double patience = 60;
    const double start = backend->now();
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        key_down(SDLK_F6);
    });
    backend->wait_for_input(patience);
    typist.join();
    EXPECT_LT(backend->now() - start, patience / 2);
    EXPECT_EQ(keys_waiting(), Keys{console::keys::f6});
}

TEST_F(SdlBackendTest, PresentsAndSoundsWithoutADisplayOrSpeaker) {
    auto page = std::make_unique<console::Page>();
    console::Frame frame;
    frame.picture = page.get();
    frame.text_mode = true;
    frame.cursor.shown = true;
    backend->present(frame);
    frame.generation = 1;
    page->at(3, 3) = 14;
    backend->present(frame);
    backend->start_tone(1200, 0.01);
    const double end = backend->now() + 0.05;
    backend->sleep_until(end);
    EXPECT_GE(backend->now(), end);
    backend->shut_down();
    backend->shut_down();
}

// SDL's disk audio driver writes what would have sounded to a file.
TEST(SdlBackendSound, ATonePlaysAsASquareWaveWithRampedEnds) {
    // The process id keeps test processes that run at the same time from writing to one file.
    const std::string recording = ::testing::TempDir() + "tone_" + std::to_string(::getpid()) + ".raw";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    {
        SdlBackend backend("test");
        backend.start_tone(1200, 0.1);
        // The sleep is three times as long as the tone, so the tone has ended before the shutdown.
        // The inner block then destroys the backend before the file is read.
        backend.sleep_until(backend.now() + 0.3);
        backend.shut_down();
    }
    // The environment outlasts this test, so the dummy driver is put back for those that follow.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream file(recording, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    std::remove(recording.c_str());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));

    float peak = 0;
    int rises = 0;
    float largest_step_at_edges = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
        // One rise from zero or below to above zero is counted per cycle, the first one out of
        // silence included: 1200 Hz for 0.1 s makes 120.
        rises += samples[i - 1] <= 0 && samples[i] > 0;
    }
    // 0.1 s at 48000 samples a second is 4800. The assertion also keeps the index arithmetic below
    // from wrapping on an empty recording.
    ASSERT_GT(samples.size(), 4800u) << "less than 0.1 s recorded";
    EXPECT_NEAR(peak, 0.12f, 0.001f);
    EXPECT_NEAR(rises, 120, 2) << "1200 Hz for 0.1 s";
    // No click: the first and last sounding samples are quiet.
    std::size_t first = 0;
    while (first < samples.size() && samples[first] == 0) ++first;
    std::size_t last = samples.size() - 1;
    while (last > first && samples[last] == 0) --last;
    largest_step_at_edges = std::max(std::abs(samples[first]), std::abs(samples[last]));
    EXPECT_LT(largest_step_at_edges, peak / 10);
}

}  // namespace
}  // namespace backends::sdl
