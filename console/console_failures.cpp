// Console: the guard, failure reports and the end of the program.

#include <iostream>

#include "console/console.h"
#include "console/console_state.h"
#include "console/files.h"

namespace console {

namespace {

// How long the report of an unhandled failure stays on the screen.
constexpr double report_seconds = 2;
constexpr int failure_exit_code = 1;

}  // namespace

// "Error <n>" at the text cursor, kept on the screen for a moment, and a
// line for whoever started the program.
void Console::report_unhandled(Condition condition, const std::string& detail) {
    const std::string report = "Error " + std::to_string(failure_number(condition));
    std::cerr << report << ": " << detail << '\n';
    print_text(report);
    State& s = *state_;
    // The report goes where printing goes; that page is shown, so that it is
    // seen even from a program drawing on a hidden page.
    if (s.visible != s.active) {
        s.visible = s.active;
        s.shown_changed();
    }
    s.backend.present(frame());
    s.backend.sleep_until(s.backend.now() + report_seconds);
}

void Console::install_failure_handler(FailureHandler handler) { state_->handler = std::move(handler); }

void Console::fail(Condition condition) {
    // run_guarded returns only once the operation succeeds, and this one never does.
    for (;;) run_guarded([condition] { throw Failure(condition); });
}

void Console::run_guarded(const std::function<void()>& op) {
    for (;;) {
        Condition condition;
        std::string detail;
        try {
            op();
            return;
        } catch (const Failure& failure) {
            condition = failure.condition;
            detail = failure.what();
        }
        // Handled outside the catch block, so that whatever the handler
        // throws unwinds on its own.
        if (!state_->handler) {
            report_unhandled(condition, detail);
            end_program(failure_exit_code);
        }
        // A copy: the handler may install another one while it runs.
        const FailureHandler handler = state_->handler;
        handler(condition);
    }
}

int Console::code_of_first_character(std::string_view text) {
    return guarded([&] {
        if (text.empty()) throw Failure(Condition::invalid_call);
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
    s.backend.present(frame());
    throw ProgramEnd{exit_code};
}

}  // namespace console
