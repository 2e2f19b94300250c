/*
 * Runs program code against the headless backend and turns the exceptions that end a program into
 * a return value, an exit code and a flag. A full run starts on a new console, while a part keeps
 * the existing one, and both go through the same catch blocks. The console outlives the run, so
 * the destructor can still draw its pages when the test has failed.
 */
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "machine/geometry.h"

namespace test_support {

namespace {

// Tests may work in a directory of their own that is gone by the time the
// pictures are written, so they go beside the test program's start.
const std::filesystem::path dump_directory = std::filesystem::current_path() / "failed_frames";

// Parameterised tests have a / in their names, which would be read as a directory in the file
// name.
std::string current_test_name() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return "outside_test";
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return name;
}

}  // namespace

void WatchedBackend::present(const console::Frame& frame) {
    HeadlessBackend::present(frame);
    // Called after the base class has taken the frame, so a watcher that looks at the backend
    // finds this frame there.
    if (on_present) on_present(frame);
}

Scenario::Scenario() = default;

Scenario::~Scenario() {
    if (::testing::Test::HasFailure()) {
        const std::string where = dump_pngs();
        std::cerr << "pictures of the failed test are in " << where << '\n';
    }
}

console::Console& Scenario::console() {
    if (!console_) console_ = std::make_unique<console::Console>(backend);
    return *console_;
}

int Scenario::run(const std::function<void(console::Console&)>& program) {
    console_.reset();  // one console at a time on the backend
    run_part([&program](console::Console& con) {
        program(con);
        // A program that simply returns is ended here with code 0, as one that ends itself would
        // be.
        con.end_program(0);
    });
    return exit_code_;
}

bool Scenario::run_part(const std::function<void(console::Console&)>& part) {
    console();
    // Cleared first, so a part that returns does not show the outcome of an earlier one.
    script_ended_ = false;
    exit_code_ = 0;
    try {
        part(*console_);
        return true;
    } catch (const backends::headless::ScriptEnded& end) {
        script_ended_ = true;
        exit_code_ = end.exit_code;
    } catch (const console::ProgramEnd& end) {
        exit_code_ = end.exit_code;
    }
    return false;
}

std::string Scenario::dump_pngs(std::string_view label) const {
    std::filesystem::create_directories(dump_directory);
    std::string base = (dump_directory / current_test_name()).string();
    if (!label.empty()) base += "-" + std::string(label);
    backends::headless::write_png(backend.last_presented(), base + "-presented.png");
    // Without a console there are no pages to draw, and only the backend's last picture is
    // written.
    if (console_) {
        for (int page = 0; page < machine::page_count; ++page) {
            backends::headless::write_png(console_->page(page), base + "-page" + std::to_string(page) + ".png");
        }
        backends::headless::write_png(console_->text_picture(), base + "-text.png");
    }
    return dump_directory.string();
}

// Both corners are included: 0, 0, 7, 7 gives 8 lines of 8 digits.
std::string pixels_as_text(const console::Page& page, int x1, int y1, int x2, int y2) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) text += digits[console::read_pixel(page, x, y)];
        text += '\n';
    }
    return text;
}

}  // namespace test_support
