#pragma once
// Runs a program function on a headless backend the way main runs it, until
// it ends or its key script is used up, keeps its console for inspection
// afterwards, lets a test watch every present, and dumps the pictures as PNG
// files when the test that used it has failed.
//
//   Scenario run;
//   run.backend.text("12").key(console::keys::f3);
//   EXPECT_EQ(run.run([](console::Console& con) { editor::run_spredit(con); }), 0);
//   EXPECT_EQ(run.console().read_pixel(500, 150), 4);

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "backends/headless/headless_backend.h"
#include "console/console.h"
#include "tests/support/screen_text.h"

namespace test_support {

// A headless backend that calls on_present after each frame it shows.
class WatchedBackend : public backends::headless::HeadlessBackend {
public:
    std::function<void(const console::Frame&)> on_present;
    void present(const console::Frame& frame) override;
};

class Scenario {
public:
    Scenario();
    ~Scenario();  // dumps PNGs if the current test has failed
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    WatchedBackend backend;

    // Runs program on a fresh console until it ends (end_program, a failure
    // without a handler, or the script used up); returns the exit code.
    int run(const std::function<void(console::Console&)>& program);
    // Runs one part of a program on the console as it stands (made on first
    // use), for a test that sets up the screen, a failure handler or files
    // first: true when the part returned, false when the program ended.
    bool run_part(const std::function<void(console::Console&)>& part);
    // Whether the last run ended because the script was used up.
    bool script_ended() const { return script_ended_; }
    // The exit code the last run ended with.
    int exit_code() const { return exit_code_; }
    // The console being run or last run; made on first use.
    console::Console& console();

    // Writes the picture last presented, both graphics pages and the text
    // screen to failed_frames/<test>[-label]-<what>.png in the directory the
    // tests started in; returns that directory.
    std::string dump_pngs(std::string_view label = {}) const;

private:
    std::unique_ptr<console::Console> console_;
    bool script_ended_ = false;
    int exit_code_ = 0;
};

// The colours of a rectangle of a page as lines of hex digits, one a pixel,
// for failure messages: EXPECT_EQ(pixels_as_text(page, 0, 0, 7, 7), expected).
std::string pixels_as_text(const console::Page& page, int x1, int y1, int x2, int y2);

}  // namespace test_support
