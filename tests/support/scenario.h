#pragma once
// Runs a program function on a HeadlessBackend the way main runs it, keeps
// its console for inspection afterwards, and dumps the pages as PNG files
// when the test that used it has failed.
//
//   Scenario run;
//   run.backend.text("12").key(console::keys::f3);
//   EXPECT_EQ(run.run([](console::Console& con) { editor::run_spredit(con); }), 0);
//   EXPECT_EQ(run.console().read_pixel(500, 150), 4);

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/headless/headless_backend.h"
#include "tests/support/screen_text.h"

namespace test_support {

class Scenario {
public:
    Scenario();
    ~Scenario();   // dumps PNGs if the current test has failed

    console::HeadlessBackend backend;

    // Runs program on a fresh console until it ends (end_program, a failure
    // without a handler, or the script used up); returns the exit code.
    int run(const std::function<void(console::Console&)>& program);
    // Whether the last run ended because the script was used up.
    bool script_ended() const { return script_ended_; }
    // The console of the last run; made on first use.
    console::Console& console();

    // Writes the picture last presented, both graphics pages and the text
    // screen to failed_frames/<test>[-label]-<what>.png; returns the directory.
    std::string dump_pngs(std::string_view label = {}) const;

private:
    std::unique_ptr<console::Console> console_;
    bool script_ended_ = false;
};

// The colours of a rectangle of a page as lines of hex digits, one a pixel,
// for failure messages: EXPECT_EQ(pixels_as_text(page, 0, 0, 7, 7), expected).
std::string pixels_as_text(const console::Page& page, int x1, int y1, int x2, int y2);

}  // namespace test_support
