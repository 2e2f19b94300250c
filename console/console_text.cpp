// Console: foreground colour, the text cursor and printing on the text grid.

#include <algorithm>

#include "console/console.h"
#include "console/console_state.h"
#include "machine/colour.h"

namespace console {

namespace {

// Lines in the lower half of the 8-line cell keep their distance from the
// bottom of the 14-line cell (6..7 -> 12..13), lines in the upper half keep
// their distance from the top, so 0..7 covers the whole cell.
int glyph_cell_line(int cell_line) {
    constexpr int lower_half = cursor_cell_lines / 2;
    const int line = cell_line < lower_half ? cell_line : cell_line + machine::glyph_height - cursor_cell_lines;
    return std::min(line, machine::glyph_height - 1);
}

}  // namespace

TextCursor Console::State::frame_cursor() const {
    TextCursor cursor;
    cursor.shown = cursor_shown;
    cursor.row = row;
    cursor.column = std::min(column, machine::text_columns);
    cursor.first_line = glyph_cell_line(cursor_first);
    cursor.last_line = glyph_cell_line(cursor_last);
    return cursor;
}

void Console::set_foreground_colour(int colour) {
    state_->foreground = machine::colour_bits(colour);
    ++state_->activity;
}

int Console::foreground_colour() const { return state_->foreground; }

void Console::place_text_cursor(int row, int column) {
    run_guarded([&] {
        if (row < 1 || row > machine::text_rows || column < 1 || column > machine::text_columns) {
            throw machine::Failure(machine::Condition::invalid_call);
        }
    });
    state_->row = row;
    state_->column = column;
    state_->shown_changed();
}

void Console::show_text_cursor(bool on) {
    state_->cursor_shown = on;
    state_->shown_changed();
}

void Console::set_text_cursor_shape(std::optional<int> first, std::optional<int> last) {
    const auto valid = [](std::optional<int> line) {
        return !line || (*line >= 0 && *line <= highest_cursor_line);
    };
    run_guarded([&] {
        if (!valid(first) || !valid(last)) throw machine::Failure(machine::Condition::invalid_call);
    });
    if (first) state_->cursor_first = *first;
    if (last) state_->cursor_last = *last;
    state_->shown_changed();
}

// A character past column 80 goes to the start of the next row; a line
// ended on row 25 scrolls the screen up by one row.
void Console::print_text(std::string_view text) {
    State& s = *state_;
    for (char c : text) {
        if (s.column > machine::text_columns) end_line();
        const auto code = static_cast<std::uint8_t>(c);
        if (s.graphics()) {
            draw_glyph(s.active_page(), (s.column - 1) * machine::glyph_width, (s.row - 1) * machine::glyph_height,
                       code, s.foreground);
        } else {
            s.text.put(s.row, s.column, code, s.foreground);
        }
        ++s.column;
    }
    s.drawn();
}

void Console::end_line() {
    State& s = *state_;
    s.column = 1;
    if (s.row < machine::text_rows) {
        ++s.row;
    } else if (s.graphics()) {
        scroll_page_up(s.active_page());
    } else {
        s.text.scroll_up();
    }
    s.drawn();
}

void Console::tab_to_column(int column) {
    column = std::clamp(column, 1, machine::text_columns);
    if (state_->column > column) end_line();
    state_->column = column;
    state_->shown_changed();
}

int Console::cursor_row() const { return state_->row; }
int Console::cursor_column() const { return state_->column; }

}  // namespace console
