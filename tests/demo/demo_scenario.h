#pragma once
// Running the real demo on the headless backend (a test_support::Scenario):
// a SHIP.SPT written into a fresh directory, the space bar, a key script, and
// what the screen and the demo's state were when the script ran out.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "console/console.h"
#include "console/page.h"
#include "console/program_end.h"
#include "demo/backdrop.h"
#include "demo/demo_loop.h"
#include "machine/geometry.h"
#include "tests/support/key_script.h"
#include "tests/support/scenario.h"
#include "tests/support/spt_bytes.h"
#include "tests/support/temporary_directory.h"

namespace demo::testing {

// Picture rows of a ship: one character a cell, "." empty, hex digits 1 ... F.
using ShipRows = std::vector<std::string>;

struct Outcome {
    DemoState state;
    console::Page picture;  // the page on show when the script ran out
    int exit_code = 0;
    bool script_used_up = false;
    console::DisplayMode mode_at_end = console::DisplayMode::text;
};

using spt_test::cell_colour;
using spt_test::spt_bytes;  // SHIP.SPT bytes as the editor writes them

// The cleared page with the backdrop drawn on it.
inline console::Page backdrop_picture() {
    static const console::Page picture = [] {
        backends::headless::HeadlessBackend backend;
        console::Console con(backend);
        con.set_display_mode(console::DisplayMode::graphics);
        draw_backdrop(con, fill_star_table());
        return con.page(0);
    }();
    return picture;
}

// The backdrop with the ship rows drawn at (x, y).
inline console::Page picture_with_ship(const ShipRows& rows, int x, int y) {
    console::Page page = backdrop_picture();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            const int colour = cell_colour(rows[r][c]);
            if (colour != 0) console::set_pixel(page, x + c, y + r, colour);
        }
    }
    return page;
}

// Key scripts: a key held down for a number of passes, and one script after another.
using Keys = test_support::KeyScript;
using test_support::repeated;

class DemoScenario : public ::testing::Test {
protected:
    void write_ship(const ShipRows& rows) { dir.write("SHIP.SPT", spt_bytes(rows)); }
    void write_ship_bytes(const std::string& bytes) { dir.write("SHIP.SPT", bytes); }

    // The space bar, then the keys, then one pass without a key so that the
    // last key's picture is drawn and shown.
    std::unique_ptr<Outcome> play(const Keys& keys) {
        test_support::Scenario& run = new_scenario();
        run.backend.key(" ").keys(keys.list()).idle(1);
        return play_on(run);
    }
    // A scenario of its own for a test that scripts the keys and watches the
    // presents itself (a failed test dumps the last one's pictures); play_on
    // runs the demo on it and fills in the outcome as the demo runs.
    test_support::Scenario& new_scenario() {
        scenario_ = std::make_unique<test_support::Scenario>();
        return *scenario_;
    }
    void play_on(test_support::Scenario& run, Outcome& outcome) {
        run.run_part([&outcome](console::Console& con) {
            start_demo(con, outcome.state);
            animate(con, outcome.state);
        });
        console::Console& con = run.console();
        outcome.exit_code = run.exit_code();
        outcome.picture = con.page(con.visible_page());
        outcome.script_used_up = run.backend.script_used_up();
        outcome.mode_at_end = con.display_mode();
    }
    std::unique_ptr<Outcome> play_on(test_support::Scenario& run) {
        auto outcome = std::make_unique<Outcome>();
        play_on(run, *outcome);
        return outcome;
    }

    TemporaryDirectory dir;

private:
    std::unique_ptr<test_support::Scenario> scenario_;
};

// Fails with the number of differing pixels and the first few of them.
inline ::testing::AssertionResult same_picture(const console::Page& actual, const console::Page& expected) {
    std::ostringstream differences;
    int count = 0;
    for (int y = 0; y < machine::screen_height; ++y) {
        for (int x = 0; x < machine::screen_width; ++x) {
            if (actual.at(x, y) == expected.at(x, y)) continue;
            if (++count <= 5) {
                differences << " (" << x << ", " << y << ") " << int(actual.at(x, y))
                            << " != " << int(expected.at(x, y));
            }
        }
    }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ:" << differences.str();
}

}  // namespace demo::testing
