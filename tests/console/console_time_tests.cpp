#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "backends/headless/headless_backend.h"
#include "console/console.h"
#include "console/cursor_blink.h"
#include "console/display_pace.h"
#include "console/idle_wait.h"
#include "console/keys.h"

namespace console {
namespace {

constexpr double tick = 1 / machine::ticks_per_second;

// Counts the idle waits the console asks for.
struct CountingBackend : backends::headless::HeadlessBackend {
    int waits = 0;
    double last_wait = -1;
    void wait_for_input(double max_seconds) override {
        ++waits;
        last_wait = max_seconds;
        backends::headless::HeadlessBackend::wait_for_input(max_seconds);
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
    EXPECT_THROW(con.read_key(), backends::headless::ScriptEnded);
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
        backends::headless::HeadlessBackend clock;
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

// Between waits the screen is shown as a display would show memory: a new
// picture only once a refresh has passed since the last one. With the clock
// standing still, drawing right after a wait is shown at the next wait.
TEST_F(ConsoleTime, BetweenWaitsNothingIsPresentedBeforeTheNextRefresh) {
    con.set_display_mode(DisplayMode::graphics, 0);
    con.delay(0);
    const int at_wait = backend.frames_presented();
    con.draw_filled_box(0, 0, 9, 9, 4);
    EXPECT_EQ(backend.frames_presented(), at_wait);
    EXPECT_EQ(backend.last_presented().at(9, 9), 0);
    con.delay(0.03);
    EXPECT_EQ(backend.last_presented().at(9, 9), 4);
}

// A program drawing for a long time without waiting: the drawing is seen as
// it goes, one picture a refresh, each further on than the one before.
TEST_F(ConsoleTime, LongDrawingIsPresentedAtTheDisplaysPace) {
    struct Case {
        const char* name;
        int page_drawn;
        bool seen_as_it_goes;
    };
    const Case cases[] = {{"on the page shown", 0, true}, {"on the hidden page", 1, false}};
    for (const Case& c : cases) {
        backends::headless::HeadlessBackend slow;
        Console console(slow);
        console.set_display_mode(DisplayMode::graphics, 0);
        console.select_pages(c.page_drawn, 0);
        console.delay(0);
        slow.drawing_time(0.001).keep_frames();
        constexpr int rows = 10;
        constexpr int pixels = rows * machine::screen_width;
        for (int i = 0; i < pixels; ++i)
            console.set_pixel(i % machine::screen_width, 100 + i / machine::screen_width, 14);
        const std::vector<backends::headless::FrameRecord>& log = slow.frame_log();
        if (!c.seen_as_it_goes) {
            EXPECT_TRUE(log.empty()) << c.name;
            continue;
        }
        ASSERT_GE(log.size(), 2u) << c.name;
        int drawn_before = 0;
        for (std::size_t i = 0; i < log.size(); ++i) {
            int drawn = 0;
            while (drawn < pixels &&
                   log[i].picture.at(drawn % machine::screen_width, 100 + drawn / machine::screen_width) == 14) {
                ++drawn;
            }
            EXPECT_GT(drawn, drawn_before) << c.name << ", frame " << i;
            drawn_before = drawn;
            if (i > 0) {
                EXPECT_GE(log[i].shown_at - log[i - 1].shown_at, display_refresh_seconds) << c.name;
            }
        }
    }
}

// Before a mode change, a page switch or a clear replaces a picture drawn
// since the last wait, that picture is shown and stands for a refresh,
// however fast it was drawn. A change that replaces nothing on show, or
// nothing new, costs no time at all.
TEST(ConsolePace, APictureAboutToBeReplacedIsShownForARefreshFirst) {
    struct Case {
        const char* name;
        bool drawn_on_show;
        std::function<void(Console&)> change;
        bool held;
    };
    const Case cases[] = {
        {"mode change", true, [](Console& c) { c.set_display_mode(DisplayMode::text); }, true},
        {"the same mode on another page", true, [](Console& c) { c.set_display_mode(DisplayMode::graphics, 1); },
         true},
        {"page switch", true, [](Console& c) { c.select_pages(1); }, true},
        {"switch of the page shown", true, [](Console& c) { c.select_pages(std::nullopt, 1); }, true},
        {"clear", true, [](Console& c) { c.clear_screen(); }, true},
        {"mode change, nothing drawn since the wait", false,
         [](Console& c) { c.set_display_mode(DisplayMode::text); }, false},
        {"the same mode and page again", true, [](Console& c) { c.set_display_mode(DisplayMode::graphics, 0); },
         false},
        {"switch of the page drawn on", true, [](Console& c) { c.select_pages(1, 0); }, false},
        {"clear of the hidden page", true,
         [](Console& c) {
             c.select_pages(1, 0);
             c.clear_screen();
         },
         false},
    };
    for (const Case& c : cases) {
        backends::headless::HeadlessBackend backend;
        Console con(backend);
        con.set_display_mode(DisplayMode::graphics, 0);
        con.delay(0);
        backend.keep_frames();
        if (c.drawn_on_show) con.draw_filled_box(0, 0, 9, 9, 4);
        c.change(con);
        con.show_text_cursor(true);  // what is shown changes once more
        con.delay(0);
        const std::vector<backends::headless::FrameRecord>& log = backend.frame_log();
        if (!c.held) {
            EXPECT_EQ(backend.now(), 0) << c.name;
            EXPECT_LE(log.size(), 1u) << c.name;
            continue;
        }
        ASSERT_EQ(log.size(), 2u) << c.name;
        EXPECT_EQ(log[0].picture.at(9, 9), 4) << c.name << ": the picture drawn";
        EXPECT_NE(log[1].picture.at(9, 9), 4) << c.name << ": the one replacing it";
        EXPECT_GE(log[1].shown_at - log[0].shown_at, display_refresh_seconds) << c.name;
    }
}

}  // namespace
}  // namespace console
