#include <gtest/gtest.h>

#include "backends/headless/headless_backend.h"
#include "console/console.h"
#include "console/cursor_blink.h"
#include "console/idle_wait.h"
#include "console/keys.h"

namespace console {
namespace {

constexpr double tick = 1 / ticks_per_second;

// Counts the idle waits the console asks for.
struct CountingBackend : headless::HeadlessBackend {
    int waits = 0;
    double last_wait = -1;
    void wait_for_input(double max_seconds) override {
        ++waits;
        last_wait = max_seconds;
        headless::HeadlessBackend::wait_for_input(max_seconds);
    }
};

struct ConsoleTime : ::testing::Test {
    CountingBackend backend;
    Console con{backend};
};

TEST_F(ConsoleTime, KeyStringsPassThroughUnchanged) {
    const std::vector<std::string> script = {"a", keys::f1, keys::f11, keys::alt_x, keys::enter, "\x84", " "};
    backend.keys(script);
    for (const std::string& expected : script)
        EXPECT_EQ(con.read_key(), expected) << "key " << int(expected.back());
    EXPECT_THROW(con.read_key(), headless::ScriptEnded);
}

TEST_F(ConsoleTime, ReadKeyReturnsEmptyAtOnceAndIdleWaitsOnlyWhenNothingWasDrawn) {
    backend.idle(3).key("x");
    EXPECT_EQ(con.read_key(), "");
    EXPECT_EQ(backend.waits, 0) << "the first empty read after a change does not wait";
    EXPECT_EQ(con.read_key(), "");
    EXPECT_EQ(backend.waits, 1);
    con.print_text("*");
    EXPECT_EQ(con.read_key(), "");
    EXPECT_EQ(backend.waits, 1) << "something was drawn in between";
    EXPECT_EQ(con.read_key(), "x") << "no key is lost";
}

// An idle program sleeps until the next thing that can change what it sees:
// with a text cursor shown that is its next blink, else only a key.
TEST_F(ConsoleTime, IdleSleepLastsUntilThePictureCanChange) {
    const struct {
        const char* name;
        bool graphics;
        bool cursor;
    } cases[] = {{"graphics mode", true, false},
                 {"text mode, no cursor", false, false},
                 {"text mode with the cursor", false, true}};
    for (const auto& c : cases) {
        CountingBackend b;
        Console console{b};
        if (c.graphics) console.set_display_mode(DisplayMode::graphics, 0);
        console.show_text_cursor(c.cursor);
        b.sleep_until(0.3);  // within a blink phase, not on its edge
        b.idle(3).key("x");
        console.read_key();
        const double start = b.now();
        console.read_key();
        if (c.cursor) {
            EXPECT_NEAR(b.now(), next_blink_after(start), 1e-9) << c.name << ": wakes for the blink";
        } else {
            EXPECT_EQ(b.last_wait, longest_idle_wait_seconds) << c.name;
        }
    }
}

TEST_F(ConsoleTime, DelayWaitsForTickChanges) {
    struct Case {
        double start, seconds, expected_end;
    };
    const Case cases[] = {
        {0.0, 0.03, 1 * tick},         // one tick, a whole one from a boundary
        {0.5 * tick, 0.03, 1 * tick},  // one tick: the first change comes early
        {0.0, 0.5, 9 * tick},          // 9.10 ticks round to 9
        {0.0, 1.0, 18 * tick},         // 18.2 -> 18
        {0.0, 0.0, 0.0},
        {0.0, -1.0, 0.0},
    };
    for (const Case& c : cases) {
        headless::HeadlessBackend clock;
        Console timed(clock);
        clock.sleep_until(c.start);
        timed.delay(c.seconds);
        const double end = std::max(c.start, c.expected_end);
        EXPECT_NEAR(clock.now(), end, 1e-6) << c.seconds << " s from " << c.start;
    }
}

TEST_F(ConsoleTime, ToneSoundsThenWaitsItsDuration) {
    con.tone(1200, 2);
    ASSERT_EQ(backend.tones().size(), 1u);
    EXPECT_EQ(backend.tones()[0].frequency, 1200);
    EXPECT_NEAR(backend.tones()[0].seconds, 2 * tick, 1e-9);
    EXPECT_NEAR(backend.now(), 2 * tick, 1e-9);
    con.tone(50, 0.2);
    EXPECT_NEAR(backend.tones()[1].seconds, 0.2 * tick, 1e-9);
}

TEST_F(ConsoleTime, PresentsOnlyWhereTheProgramWaits) {
    con.set_display_mode(DisplayMode::graphics, 0);
    con.draw_filled_box(0, 0, 9, 9, 4);
    EXPECT_EQ(backend.frames_presented(), 0);
    con.delay(0.03);
    EXPECT_EQ(backend.frames_presented(), 1);
    EXPECT_EQ(backend.last_presented().at(9, 9), 4);
}

}  // namespace
}  // namespace console
