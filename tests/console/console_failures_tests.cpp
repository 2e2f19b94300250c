#include <gtest/gtest.h>

#include "backends/headless/headless_backend.h"
#include "console/console.h"
#include "console/run.h"
#include "tests/support/screen_text.h"
#include "tests/support/temporary_directory.h"

namespace console {
namespace {

struct Abandon {};

struct ConsoleFailures : ::testing::Test {
    headless::HeadlessBackend backend;
    Console con{backend};
};

TEST_F(ConsoleFailures, AReturningHandlerRepeatsTheFailedOperation) {
    std::vector<Condition> seen;
    con.install_failure_handler([&](Condition c) {
        seen.push_back(c);
        con.set_display_mode(DisplayMode::graphics, 0);  // puts right what failed
        con.set_pixel(3, 3, 11);
    });
    EXPECT_EQ(con.read_pixel(3, 3), 11) << "read again after the handler returned";
    EXPECT_EQ(seen, std::vector<Condition>{Condition::invalid_call});
}

TEST_F(ConsoleFailures, AHandlerAbandonsByThrowingItsOwnException) {
    int calls = 0;
    con.install_failure_handler([&](Condition) {
        ++calls;
        throw Abandon{};
    });
    EXPECT_THROW(con.code_of_first_character(""), Abandon);
    EXPECT_THROW(con.tone(36.9, 1), Abandon);
    Block block;
    EXPECT_THROW(con.copy_block(0, 0, 1, 1, block), Abandon) << "text mode";
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(con.code_of_first_character("\xFE"), 0xFE);
}

TEST_F(ConsoleFailures, WithoutAHandlerTheFailureIsReportedAndEndsTheProgram) {
    struct Case {
        const char* name;
        std::function<void(Console&)> op;
        const char* report;
    };
    const Case cases[] = {
        {"read pixel in text mode", [](Console& c) { c.read_pixel(0, 0); }, "Error 5"},
        {"tone below 37 Hz", [](Console& c) { c.tone(20, 1); }, "Error 5"},
        {"reported failure", [](Console& c) { c.fail(Condition::read_past_end); }, "Error 62"},
    };
    for (const Case& c : cases) {
        headless::HeadlessBackend host;
        Console victim(host);
        victim.place_text_cursor(3, 1);
        testing::internal::CaptureStderr();
        try {
            c.op(victim);
            ADD_FAILURE() << c.name << ": no end";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exit_code, 1) << c.name;
        }
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(c.report), std::string::npos) << c.name << ": " << message;
        EXPECT_GE(host.now(), 2.0) << c.name << ": the report stays visible";
        EXPECT_EQ(test_support::screen_row(victim, 3).substr(0, std::string(c.report).size()), c.report) << c.name;
    }
}

// Keeps the last graphics picture shown.
struct RecordingBackend : headless::HeadlessBackend {
    Page graphics_shown;
    void present(const Frame& frame) override {
        if (!frame.text_mode) graphics_shown = *frame.picture;
        headless::HeadlessBackend::present(frame);
    }
};

TEST(ConsoleEnd, TheReportIsShownInGraphicsModeAndTheEndRestoresTextMode) {
    RecordingBackend host;
    Console con(host);
    con.set_display_mode(DisplayMode::graphics, 1);
    con.select_pages(0, 1);  // drawing on the hidden page
    con.set_text_cursor_shape(0, 7);
    con.place_text_cursor(2, 1);
    testing::internal::CaptureStderr();
    EXPECT_THROW(con.fail(Condition::file_not_found), ProgramEnd);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(test_support::recognise_glyph(host.graphics_shown, 0, glyph_height), 'E');
    EXPECT_EQ(test_support::recognise_glyph(host.graphics_shown, 6 * glyph_width, glyph_height), '5');
    EXPECT_EQ(con.display_mode(), DisplayMode::text);
    EXPECT_EQ(con.frame().cursor.first_line, 12) << "start shape restored";
    EXPECT_TRUE(host.last_presented().pixels == con.text_picture().pixels) << "the end shows the text screen";
}

TEST(ConsoleEnd, AnUnfinishedWrittenFileIsThrownAwayAndTheOldOneKept) {
    TemporaryDirectory directory;
    directory.write("SHIP.SPT", "old");
    headless::HeadlessBackend host;
    Console con(host);
    con.open_file_for_writing("SHIP.SPT");
    con.write_text("half");
    EXPECT_THROW(con.end_program(), ProgramEnd);
    EXPECT_FALSE(con.file_open());
    EXPECT_EQ(directory.read("SHIP.SPT"), "old");
    EXPECT_EQ(directory.entry_count(), 1);
}

TEST(RunProgram, ReturnsTheExitCodeOfEveryWayAProgramEnds) {
    struct Case {
        const char* name;
        std::function<void(Console&)> program;
        int code;
    };
    const Case cases[] = {
        {"returns", [](Console&) {}, 0},
        {"ends with a code", [](Console& c) { c.end_program(3); }, 3},
        {"script used up", [](Console& c) { c.read_key(); }, 0},
        {"unhandled failure", [](Console& c) { c.fail(Condition::other); }, 1},
    };
    for (const Case& c : cases) {
        headless::HeadlessBackend host;
        testing::internal::CaptureStderr();
        EXPECT_EQ(run_program(host, c.program), c.code) << c.name;
        testing::internal::GetCapturedStderr();
    }
}

}  // namespace
}  // namespace console
