#pragma once
// The console services both programs are written against: display modes and
// pages, text, drawing, keys, time, tones, record files, drives and
// directories, failures. Every operation that can fail runs inside the
// guard: without a handler a failure prints "Error <n>" and ends the program;
// with one, the handler runs and, when it returns, the operation is repeated.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "console/backend.h"
#include "console/page.h"
#include "console/program_end.h"
#include "machine/failure.h"

namespace console {

class Files;

enum class DisplayMode { text, graphics };

using FailureHandler = std::function<void(machine::Condition)>;

class Console {
public:
    explicit Console(Backend& backend);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Screen and pages
    void set_display_mode(DisplayMode mode, std::optional<int> active_page = std::nullopt);
    void select_pages(std::optional<int> active, std::optional<int> visible = std::nullopt);
    void clear_screen();
    DisplayMode display_mode() const;
    int active_page() const;
    int visible_page() const;

    // Colours and text
    void set_foreground_colour(int colour);
    int foreground_colour() const;
    void place_text_cursor(int row, int column);
    void show_text_cursor(bool on);
    void set_text_cursor_shape(std::optional<int> first, std::optional<int> last);
    void print_text(std::string_view text);  // code page 437 bytes
    void end_line();
    void tab_to_column(int column);
    int cursor_row() const;
    int cursor_column() const;

    // Drawing on the active page (graphics mode only)
    void set_pixel(int x, int y);
    void set_pixel(int x, int y, int colour);
    int read_pixel(int x, int y);  // invalid call in text mode
    void draw_line(int x1, int y1, int x2, int y2, std::optional<int> colour = std::nullopt);
    void draw_box(int x1, int y1, int x2, int y2, std::optional<int> colour = std::nullopt);
    void draw_filled_box(int x1, int y1, int x2, int y2, std::optional<int> colour = std::nullopt);
    void flood_fill(int x, int y, std::optional<int> paint = std::nullopt,
                    std::optional<int> border = std::nullopt);
    void copy_block(int x1, int y1, int x2, int y2, Block& block);
    void put_block(int x, int y, const Block& block);

    // Keyboard: never waits.
    std::string read_key();
    // A file the user has just brought in from outside, named as the
    // programs name files ("C:\home\web\ROCKET.SPT"); see Backend.
    std::optional<std::string> take_arrived_file();

    // Time and sound
    void tone(double frequency, double duration_ticks);  // below 37 Hz: invalid call
    void delay(double seconds);

    // Record files: one open file at a time.
    void open_file_for_writing(std::string_view name);
    void open_file_for_reading(std::string_view name);
    void write_number(double value);
    void write_text(std::string_view text);
    void end_record_line();
    double read_number();
    std::string read_line();
    // Closes the open file; a file written is put in place only now.
    void close_file();
    // Throws an unfinished written file away, leaving any old file intact.
    void discard_file();
    bool file_open() const;

    // Drives and directories
    std::string current_directory();  // "C:\home\user", "C:\"
    void change_drive(std::string_view letter);
    void change_directory(std::string_view path);

    // Text helper that can fail: invalid call on an empty string.
    int code_of_first_character(std::string_view text);

    // Failures
    void install_failure_handler(FailureHandler handler);
    // Reports a failure through the guard as the console's own operations do.
    // It never returns: a handler that returns asks for a repeat, which fails
    // again, so only a handler that throws (or the end of the program) leaves.
    [[noreturn]] void fail(machine::Condition condition);
    // Runs op inside the guard: a Failure it throws goes to the handler (and
    // op runs again when the handler returns) or, without one, is reported
    // as "Error <n>" and ends the program.
    void run_guarded(const std::function<void()>& op);
    template <class Op>
    auto guarded(Op op) -> decltype(op()) {
        if constexpr (std::is_void_v<decltype(op())>) {
            run_guarded(op);
        } else {
            decltype(op()) result{};
            run_guarded([&] { result = op(); });
            return result;
        }
    }

    [[noreturn]] void end_program(int exit_code = 0);

    // For the headless backend and tests: the two pages and the text screen.
    const Page& page(int number) const;
    const Page& text_picture();
    Frame frame();

private:
    void handle_failure();
    void report_unhandled(const machine::Failure& failure);

    struct State;
    std::unique_ptr<State> state_;
    std::unique_ptr<Files> files_;  // record files, drives and directories
};

}  // namespace console
