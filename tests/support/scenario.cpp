#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "console/geometry.h"

namespace test_support {

namespace {

constexpr const char* dump_directory = "failed_frames";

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
    console_ = std::make_unique<console::Console>(backend);
    script_ended_ = false;
    try {
        program(*console_);
        console_->end_program(0);
    } catch (const console::ScriptEnded& end) {
        script_ended_ = true;
        return end.exit_code;
    } catch (const console::ProgramEnd& end) {
        return end.exit_code;
    }
    return 0;
}

std::string Scenario::dump_pngs(std::string_view label) const {
    std::filesystem::create_directories(dump_directory);
    std::string base = std::string(dump_directory) + "/" + current_test_name();
    if (!label.empty()) base += "-" + std::string(label);
    console::write_png(backend.last_presented(), base + "-presented.png");
    if (console_) {
        for (int page = 0; page < console::page_count; ++page) {
            console::write_png(console_->page(page), base + "-page" + std::to_string(page) + ".png");
        }
        console::write_png(console_->text_picture(), base + "-text.png");
    }
    return dump_directory;
}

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
