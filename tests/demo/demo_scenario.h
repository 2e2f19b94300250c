#pragma once
// Running the real demo on the headless backend: a SHIP.SPT written into a
// fresh directory, the space bar, a key script, and what the screen and the
// demo's state were when the script ran out.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless/headless_backend.h"
#include "console/geometry.h"
#include "console/page.h"
#include "console/program_end.h"
#include "demo/backdrop.h"
#include "demo/demo_loop.h"
#include "tests/support/spt_bytes.h"
#include "tests/support/temporary_directory.h"

namespace demo::testing {

// Picture rows of a ship: one character a cell, "." empty, hex digits 1 ... F.
using ShipRows = std::vector<std::string>;

// Forwards to a headless backend and lets a test look at every presented frame.
class RecordingBackend : public console::HeadlessBackend {
public:
    std::function<void(const console::Frame&)> on_present;
    const console::Console* console = nullptr;   // the console being run
    void present(const console::Frame& frame) override {
        if (on_present) on_present(frame);
        HeadlessBackend::present(frame);
    }
};

struct Outcome {
    DemoState state;
    console::Page picture;   // the page on show when the script ran out
    int exit_code = 0;
    bool script_used_up = false;
    console::DisplayMode mode_at_end = console::DisplayMode::text;
};

using spt_test::cell_colour;
using spt_test::spt_bytes;   // SHIP.SPT bytes as the editor writes them

// The cleared page with the backdrop drawn on it.
inline console::Page backdrop_picture() {
    static const console::Page picture = [] {
        console::HeadlessBackend backend;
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

class DemoScenario : public ::testing::Test {
protected:
    void write_ship(const ShipRows& rows) { dir.write("SHIP.SPT", spt_bytes(rows)); }
    void write_ship_bytes(const std::string& bytes) { dir.write("SHIP.SPT", bytes); }

    // The space bar, then the keys, then one pass without a key so that the
    // last key's picture is drawn and shown.
    std::unique_ptr<Outcome> play(const std::vector<std::string>& keys);
    // The same on a backend the test has scripted and watches itself; the
    // outcome is filled in as the demo runs.
    void play_on(RecordingBackend& backend, Outcome& outcome);
    std::unique_ptr<Outcome> play_on(RecordingBackend& backend);

    // A failed test leaves the last picture played in failed_frames/.
    void TearDown() override {
        if (!HasFailure() || plays_ == 0) return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path frames = start_directory_ / "failed_frames";
        std::filesystem::create_directories(frames);
        const std::string name = std::string(info->test_suite_name()) + "." + info->name() + ".png";
        console::write_png(last_picture_, (frames / name).string());
    }

    const std::filesystem::path start_directory_ = std::filesystem::current_path();
    TemporaryDirectory dir;
    console::Page last_picture_;
    int plays_ = 0;
};

inline std::unique_ptr<Outcome> DemoScenario::play(const std::vector<std::string>& keys) {
    RecordingBackend backend;
    backend.key(" ").keys(keys).idle(1);
    return play_on(backend);
}

inline void DemoScenario::play_on(RecordingBackend& backend, Outcome& outcome) {
    console::Console con(backend);
    backend.console = &con;
    try {
        start_demo(con, outcome.state);
        animate(con, outcome.state);
    } catch (const console::ProgramEnd& end) {
        outcome.exit_code = end.exit_code;
    }
    backend.console = nullptr;
    outcome.picture = con.page(con.visible_page());
    last_picture_ = outcome.picture;
    ++plays_;
    outcome.script_used_up = backend.script_used_up();
    outcome.mode_at_end = con.display_mode();
}

inline std::unique_ptr<Outcome> DemoScenario::play_on(RecordingBackend& backend) {
    auto outcome = std::make_unique<Outcome>();
    play_on(backend, *outcome);
    return outcome;
}

// Fails with the number of differing pixels and the first few of them.
inline ::testing::AssertionResult same_picture(const console::Page& actual,
                                                const console::Page& expected) {
    std::ostringstream differences;
    int count = 0;
    for (int y = 0; y < console::screen_height; ++y) {
        for (int x = 0; x < console::screen_width; ++x) {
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

// Key scripts: a key held down for a number of passes, and one script after another.
using Keys = std::vector<std::string>;

inline std::vector<std::string> repeated(const std::string& key, int times) {
    return std::vector<std::string>(times, key);
}

inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace demo::testing
