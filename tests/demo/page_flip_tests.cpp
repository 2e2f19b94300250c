// Page flipping and pacing: each pass draws on the hidden page, the next one
// shows it, and the passes follow the timer ticks.

#include <string>
#include <vector>

#include "machine/geometry.h"
#include "tests/demo/demo_scenario.h"

namespace demo::testing {
namespace {

const ShipRows ship = {"4F.", ".F1"};

class PageFlipTest : public DemoScenario {};

TEST_F(PageFlipTest, ThePageBeingDrawnIsNeverTheOneOnShow) {
    write_ship(ship);
    test_support::Scenario& run = new_scenario();
    run.backend.key(" ").keys({"6", "6", "8", "z", "4", "d", "2", "3", "z", "7"}).idle(3);
    Outcome outcome;
    int presents = 0;
    bool drawn = false;
    run.backend.on_present = [&](const console::Frame& frame) {
        if (frame.text_mode) return;
        console::Console& con = run.console();
        SCOPED_TRACE("present " + std::to_string(++presents));
        EXPECT_EQ(frame.picture, &con.page(con.visible_page()));
        // Until the first pass has drawn, the pages the graphics mode
        // cleared are shown: page 0 as the mode changed, then page 1.
        if (!drawn && same_picture(*frame.picture, console::Page{})) return;
        drawn = true;
        // After that every picture shown is a finished one.
        EXPECT_NE(con.active_page(), con.visible_page());
        EXPECT_EQ(frame.picture->at(0, 349), 2) << "fan line in the bottom corner";
        EXPECT_EQ(frame.picture->at(71, 51), 15) << "core of the first star";
    };
    play_on(run, outcome);
    EXPECT_GT(presents, 20);
}

struct Sequence {
    const char* name;
    Keys keys;
    std::vector<console::Page> pictures;
};

TEST_F(PageFlipTest, EachPassShowsThePictureThePassBeforeDrew) {
    const ShipRows doubled_ship = {"44FF..", "44FF..", "..FF11", "..FF11"};
    const Sequence cases[] = {
        {"moves",
         {"6", "6", "8"},
         {console::Page{}, picture_with_ship(ship, 320, 174), picture_with_ship(ship, 322, 174),
          picture_with_ship(ship, 322, 172)}},
        // "z" draws nothing, so the page shown next still holds the picture
        // of two passes before.
        {"a zoom draws nothing in its own pass",
         {"6", "6", "z"},
         {console::Page{}, picture_with_ship(ship, 320, 174), picture_with_ship(ship, 322, 174),
          picture_with_ship(ship, 320, 174), picture_with_ship(doubled_ship, 317, 173)}},
    };
    for (const Sequence& c : cases) {
        SCOPED_TRACE(c.name);
        write_ship(ship);
        test_support::Scenario& run = new_scenario();
        run.backend.key(" ").keys(c.keys.list()).idle(1);
        std::vector<console::Page> shown;
        run.backend.on_present = [&](const console::Frame& frame) {
            if (frame.text_mode || (!shown.empty() && frame.picture->pixels == shown.back().pixels)) return;
            shown.push_back(*frame.picture);
        };
        Outcome outcome;
        play_on(run, outcome);
        ASSERT_EQ(shown.size(), c.pictures.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(same_picture(shown[i], c.pictures[i])) << "picture " << i;
        }
    }
}

TEST_F(PageFlipTest, OnePassATimerTick) {
    write_ship(ship);
    test_support::Scenario& run = new_scenario();
    constexpr int passes = 100;
    run.backend.key(" ").keys(repeated("5", passes).list());
    double animation_start = -1;
    run.backend.on_present = [&](const console::Frame& frame) {
        if (!frame.text_mode && animation_start < 0) animation_start = run.backend.now();
    };
    Outcome outcome;
    play_on(run, outcome);
    // The first delay may end at once; each of the others waits a whole tick.
    const double ticks = (run.backend.now() - animation_start) * machine::ticks_per_second;
    EXPECT_GE(ticks, passes - 0.01);
    EXPECT_LE(ticks, passes + 1.01);
}

}  // namespace
}  // namespace demo::testing
