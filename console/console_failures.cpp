// Console: the guard, failure reports and the end of the program.

#include <algorithm>
#include <cstdio>
#include <optional>

#include "console/console.h"
#include "console/console_state.h"
#include "console/failure_report.h"
#include "console/files.h"
#include "console/idle_wait.h"

namespace console {

namespace {

// The report of an unhandled failure stays until a key is pressed, or
// until this time has passed, for a program started where no one looks.
constexpr double report_seconds = 15;
constexpr int failure_exit_code = 1;

}  // namespace

// "Error <n>" at the text cursor and why below it, kept on the screen until
// a key or a while has passed; the same words for whoever started the
// program.
void Console::report_unhandled(const machine::Failure& failure) {
    const FailureReport report = failure_report(failure, files_->open_file_name(), files_->open_file_directory());
    std::fwrite(report.error_output.data(), 1, report.error_output.size(), stderr);
    for (std::size_t i = 0; i < report.screen_lines.size(); ++i) {
        if (i > 0) end_line();
        print_text(report.screen_lines[i]);
    }
    State& s = *state_;
    // The report goes where printing goes; that page is shown, so that it is
    // seen even from a program drawing on a hidden page.
    if (s.visible != s.active) {
        s.visible = s.active;
        s.shown_changed();
    }
    try {
        s.hold_report(report_seconds);
    } catch (const ProgramEnd&) {
        // The window closed (or a test's keys ran out): the program ends
        // as a failed one all the same.
    }
}

// Until a key or the end of the time; keys typed meanwhile are taken.
void Console::State::hold_report(double seconds) {
    const double until = backend.now() + seconds;
    for (;;) {
        const Frame shown = present();
        if (!backend.poll_key().empty()) return;
        const double now = backend.now();
        if (now >= until) return;
        backend.wait_for_input(std::min(until - now, idle_wait_seconds(shown, now)));
    }
}

void Console::install_failure_handler(FailureHandler handler) { state_->handler = std::move(handler); }

void Console::fail(machine::Condition condition) {
    // run_guarded returns only once the operation succeeds, and this one never does.
    for (;;) run_guarded([condition] { throw machine::Failure(condition); });
}

void Console::run_guarded(const std::function<void()>& op) {
    for (;;) {
        try {
            op();
            return;
        } catch (const machine::Failure& failure) {
            // Copied out of the exception: the handler may draw, wait and fail
            // again, which it must not do while this exception is in flight.
            state_->failed = failure;
        }
        // Handled outside the catch block, so that whatever the handler
        // throws unwinds on its own.
        handle_failure();
    }
}

void Console::handle_failure() {
    const machine::Failure failure = std::move(*state_->failed);
    state_->failed.reset();
    if (!state_->handler) {
        report_unhandled(failure);
        end_program(failure_exit_code);
    }
    // A copy: the handler may install another one while it runs.
    const FailureHandler handler = state_->handler;
    handler(failure.condition);
}

int Console::code_of_first_character(std::string_view text) {
    return guarded([&] {
        if (text.empty()) throw machine::Failure(machine::Condition::invalid_call);
        return static_cast<int>(static_cast<unsigned char>(text[0]));
    });
}

void Console::end_program(int exit_code) {
    if (files_->is_open()) files_->discard();
    State& s = *state_;
    if (s.mode != DisplayMode::text) set_display_mode(DisplayMode::text);
    s.cursor_first = start_cursor_first;
    s.cursor_last = start_cursor_last;
    s.shown_changed();
    s.present();
    throw ProgramEnd{exit_code};
}

}  // namespace console
