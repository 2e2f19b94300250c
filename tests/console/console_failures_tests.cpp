/*
 * Drives a Console on a scripted headless backend into failures and checks what follows. An
 * installed handler sees the condition first: if it returns, the failed operation runs again, and
 * if it throws, its exception leaves the operation. With no handler the console reports to stderr
 * and on the screen, waits for a key or a limited time, restores text mode and throws ProgramEnd,
 * which run_program turns into an exit code. The tests read the wait from the backend's clock and
 * the pictures from its frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "backends/headless/headless_backend.h"
#include "console/console.h"
#include "console/dos_paths.h"
#include "console/run.h"
#include "tests/support/screen_text.h"
#include "tests/support/temporary_directory.h"

namespace console {
namespace {

struct Abandon {};

struct ConsoleFailures : ::testing::Test {
    backends::headless::HeadlessBackend backend;
    Console con{backend};
};

TEST_F(ConsoleFailures, AReturningHandlerRepeatsTheFailedOperation) {
    std::vector<machine::Condition> seen;
    con.install_failure_handler([&](machine::Condition c) {
        seen.push_back(c);
        // read_pixel fails because the console starts in text mode. Entering graphics mode and
        // plotting colour 11 at the same spot lets the repeated read return 11, and the single
        // entry in seen shows that the repeat did not fail.
        con.set_display_mode(DisplayMode::graphics, 0);  // puts right what failed
        con.set_pixel(3, 3, 11);
    });
    EXPECT_EQ(con.read_pixel(3, 3), 11) << "read again after the handler returned";
    EXPECT_EQ(seen, std::vector<machine::Condition>{machine::Condition::invalid_call});
}

TEST_F(ConsoleFailures, AHandlerAbandonsByThrowingItsOwnException) {
    int calls = 0;
    con.install_failure_handler([&](machine::Condition) {
        ++calls;
        throw Abandon{};
    });
    EXPECT_THROW(con.code_of_first_character(""), Abandon);
    // 36.9 lies just under the 37 Hz limit, so rounding to a whole number before the check would
    // let it through.
    EXPECT_THROW(con.tone(36.9, 1), Abandon);
    Block block;
    EXPECT_THROW(con.copy_block(0, 0, 1, 1, block), Abandon) << "text mode";
    EXPECT_EQ(calls, 3);
    // A valid call still works after three abandoned ones. The result is 254, not the -2 a signed
    // char would give.
    EXPECT_EQ(con.code_of_first_character("\xFE"), 0xFE);
}

TEST_F(ConsoleFailures, WithoutAHandlerTheFailureIsReportedAndEndsTheProgram) {
    struct Case {
        const char* name;
        std::function<void(Console&)> op;
        const char* report;
        const char* why;
    };
    const Case cases[] = {
        {"read pixel in text mode", [](Console& c) { c.read_pixel(0, 0); }, "Error 5", "invalid call"},
        {"tone below 37 Hz", [](Console& c) { c.tone(20, 1); }, "Error 5", "invalid call"},
        {"reported failure", [](Console& c) { c.fail(machine::Condition::read_past_end); }, "Error 62",
         "read past end"},
    };
    for (const Case& c : cases) {
        backends::headless::HeadlessBackend host;
        // The script holds an empty poll and no key, so no key press can cut the report short
        // before the two seconds checked below.
        host.idle(1);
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
        // stderr gets one line with ": " between number and reason, while the screen gets two rows
        // starting at the cursor, rows 3 and 4 here.
        EXPECT_EQ(message, std::string(c.report) + ": " + c.why + "\n") << c.name;
        EXPECT_GE(host.now(), 2.0) << c.name << ": the report stays visible";
        EXPECT_EQ(test_support::screen_row(victim, 3).substr(0, std::string(c.report).size()), c.report) << c.name;
        EXPECT_EQ(test_support::screen_row(victim, 4).substr(0, std::string(c.why).size()), c.why) << c.name;
    }
}

// A file fault names the file as the program named it and the directory,
// as the programs show directories; a failure while a file is open names
// that file.
TEST(ConsoleReport, FileFaultsNameTheFileAndTheDirectory) {
    TemporaryDirectory directory;
    directory.write("SHORT.SPT", "1");
    // Built from the directory's real path, which the test can't know beforehand. The cases open
    // bare names, so they count on this directory being the current one.
    const std::string shown = "in " + dos_directory_name(directory.path().string());
    struct Case {
        const char* name;
        std::function<void(Console&)> op;
        std::vector<std::string> lines;
        std::string error_output;
    };
    const Case cases[] = {
        {"a missing file",
         [](Console& c) { c.open_file_for_reading("ship.spt"); },
         {"Error 53", "file not found: ship.spt", shown},
         "Error 53: file not found: ship.spt " + shown},
        {"a missing directory",
         [](Console& c) { c.open_file_for_reading("NODIR\\SHIP.SPT"); },
         {"Error 76", "path not found: NODIR\\SHIP.SPT", shown},
         "Error 76: path not found: NODIR\\SHIP.SPT " + shown},
        {"reading past the end",
         [](Console& c) {
             // The file holds just "1": the first read_number takes it and the second finds
             // nothing left.
             c.open_file_for_reading("SHORT.SPT");
             c.read_number();
             c.read_number();
         },
         {"Error 62", "read past end: SHORT.SPT", shown},
         "Error 62: read past end: SHORT.SPT " + shown},
        {"a failure of its own while a file is open",
         [](Console& c) {
             c.open_file_for_reading("SHORT.SPT");
             // An empty string has no first character. The failure has nothing to do with the
             // file, yet the report names it because it is open.
             c.code_of_first_character("");
         },
         {"Error 5", "invalid call: SHORT.SPT", shown},
         "Error 5: invalid call: SHORT.SPT " + shown},
    };
    for (const Case& c : cases) {
        backends::headless::HeadlessBackend backend;
        Console con(backend);
        con.set_display_mode(DisplayMode::graphics, 0);
        con.place_text_cursor(2, 1);
        backend.keep_frames();
        testing::internal::CaptureStderr();
        EXPECT_THROW(c.op(con), ProgramEnd) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error_output + "\n") << c.name;
        const auto& log = backend.frame_log();
        // Searches from the newest frame backwards: the end of the program restores text mode, so
        // the last frame in the log need not be the report, but the last graphics frame is.
        const auto report = std::find_if(log.rbegin(), log.rend(),
                                         [](const backends::headless::FrameRecord& f) { return !f.text_mode; });
        ASSERT_NE(report, log.rend()) << c.name;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const std::string row = test_support::picture_row(report->picture, 2 + static_cast<int>(i));
            EXPECT_EQ(row.substr(0, c.lines[i].size()), c.lines[i]) << c.name;
            // The search starts where the expected text ends, and nothing but blanks may follow,
            // so a longer message fails as well.
            EXPECT_EQ(row.find_first_not_of(' ', c.lines[i].size()), std::string::npos) << c.name << ": " << row;
        }
    }
}

// Long reasons go on in the next row; a report that starts on the last row
// scrolls the page up, the "Error" line staying above the reason.
TEST(ConsoleReport, ReasonsBelowTheLastRowScrollThePageUp) {
    backends::headless::HeadlessBackend backend;
    Console con(backend);
    con.set_display_mode(DisplayMode::graphics, 0);
    con.place_text_cursor(25, 1);
    backend.keep_frames();
    const std::string name(70, 'A');
    testing::internal::CaptureStderr();
    EXPECT_THROW(con.open_file_for_reading(name + ".SPT"), ProgramEnd);
    testing::internal::GetCapturedStderr();
    const auto& log = backend.frame_log();
    const auto report = std::find_if(log.rbegin(), log.rend(),
                                     [](const backends::headless::FrameRecord& f) { return !f.text_mode; });
    ASSERT_NE(report, log.rend());
    // This makes 90 characters: 16 for the prefix, 70 for the name and 4 for the extension. At 80
    // columns a row, 80 go into row 23 and 10 into row 24. The heading, these two rows and the
    // directory make four; starting on row 25 they scroll the page up by three, which puts the
    // heading in row 22.
    const std::string why = "file not found: " + name + ".SPT";
    EXPECT_EQ(test_support::picture_row(report->picture, 22).substr(0, 9), "Error 53 ");
    EXPECT_EQ(test_support::picture_row(report->picture, 23), why.substr(0, 80));
    EXPECT_EQ(test_support::picture_row(report->picture, 24).substr(0, why.size() - 80), why.substr(80));
    EXPECT_EQ(test_support::picture_row(report->picture, 25).substr(0, 5), "in C:");
}

// The report stays until a key is pressed, which it takes, or until a while
// has passed for a program that no one watches.
TEST(ConsoleReport, StaysUntilAKeyOrAWhile) {
    // The bounds are inclusive and in seconds of the backend's clock, not real time; 0 and 0 means
    // the clock must not move at all.
    struct Case {
        const char* name;
        std::function<void(backends::headless::HeadlessBackend&)> script;
        double least_seconds;
        double most_seconds;
    };
    // Each script ends with "y": the key after the one that ends the report.
    const Case cases[] = {
        {"a key at once", [](backends::headless::HeadlessBackend& b) { b.key("x").key("y"); }, 0, 0},
        {"a key after a poll that found none",
         [](backends::headless::HeadlessBackend& b) { b.idle(1).key(" ").key("y"); }, 0, 1},
        {"no key for a long time", [](backends::headless::HeadlessBackend& b) { b.idle(1000).key("y"); }, 5, 30},
    };
    for (const Case& c : cases) {
        backends::headless::HeadlessBackend backend;
        Console con(backend);
        c.script(backend);
        testing::internal::CaptureStderr();
        EXPECT_THROW(con.fail(machine::Condition::other), ProgramEnd) << c.name;
        testing::internal::GetCapturedStderr();
        EXPECT_GE(backend.now(), c.least_seconds) << c.name;
        EXPECT_LE(backend.now(), c.most_seconds) << c.name;
        // Polls that find no key give an empty string, and after the long idle case many may still
        // be queued, so the loop runs on to the next real key.
        std::string next;
        while (next.empty()) next = backend.poll_key();
        EXPECT_EQ(next, "y") << c.name << ": one key taken at most";
    }
}

// Keeps the last graphics picture shown.
struct RecordingBackend : backends::headless::HeadlessBackend {
    Page graphics_shown;
    // frame.picture is a pointer to a picture that can change later, so its content is stored
    // here. The call then goes on to the base class, which keeps last_presented() working for the
    // final check of the test.
    void present(const Frame& frame) override {
        if (!frame.text_mode) graphics_shown = *frame.picture;
        backends::headless::HeadlessBackend::present(frame);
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
    EXPECT_THROW(con.fail(machine::Condition::file_not_found), ProgramEnd);
    testing::internal::GetCapturedStderr();
    // Positions are in pixels: a y of one glyph height is row 2, where the cursor stood, and an x
    // of six glyph widths is the seventh column, the 5 of "Error 53".
    EXPECT_EQ(test_support::recognise_glyph(host.graphics_shown, 0, machine::glyph_height), 'E');
    EXPECT_EQ(test_support::recognise_glyph(host.graphics_shown, 6 * machine::glyph_width, machine::glyph_height),
              '5');
    EXPECT_EQ(con.display_mode(), DisplayMode::text);
    EXPECT_EQ(con.frame().cursor.first_line, 12) << "start shape restored";
    EXPECT_TRUE(host.last_presented().pixels == con.text_picture().pixels) << "the end shows the text screen";
}

TEST(ConsoleEnd, AnUnfinishedWrittenFileIsThrownAwayAndTheOldOneKept) {
    TemporaryDirectory directory;
    directory.write("SHIP.SPT", "old");
    backends::headless::HeadlessBackend host;
    Console con(host);
    con.open_file_for_writing("SHIP.SPT");
    // The file is still open when the program ends, so the new text never replaces the old. One
    // entry in the directory means that no partly written file is left beside it either.
    con.write_text("half");
    EXPECT_THROW(con.end_program(), ProgramEnd);
    EXPECT_FALSE(con.file_open());
    EXPECT_EQ(directory.read("SHIP.SPT"), "old");
    EXPECT_EQ(directory.entry_count(), 1);
}

// A plain return and a script without further input both give 0, end_program gives the code passed
// to it, and an unhandled failure gives 1. None of these may leave run_program as an exception.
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
        {"unhandled failure", [](Console& c) { c.fail(machine::Condition::other); }, 1},
    };
    for (const Case& c : cases) {
        backends::headless::HeadlessBackend host;
        testing::internal::CaptureStderr();
        EXPECT_EQ(run_program(host, c.program), c.code) << c.name;
        testing::internal::GetCapturedStderr();
    }
}

}  // namespace
}  // namespace console
