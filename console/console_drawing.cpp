// Console: drawing on the active page, graphics mode only.

#include "console/console.h"
#include "console/console_state.h"

namespace console {

namespace {

// Called inside the guarded operation, so the mode is checked again on each repeat: a handler that
// switches to graphics mode and returns lets the drawing go through.
void require_graphics(const Console& console) {
    if (console.display_mode() != DisplayMode::graphics) throw machine::Failure(machine::Condition::invalid_call);
}

}  // namespace

void Console::set_pixel(int x, int y) { set_pixel(x, y, state_->foreground); }

void Console::set_pixel(int x, int y, int colour) {
    run_guarded([&] {
        require_graphics(*this);
        // The console:: prefix selects the free function; without it the name would resolve to
        // this class's own members.
        console::set_pixel(state_->active_page(), x, y, colour);
    });
    // Outside the guard, so it runs once, after the drawing has succeeded. On a hidden page it
    // raises activity but not the generation.
    state_->drawn();
}

// Does not call drawn(): reading leaves activity alone, so a program that only reads pixels
// between empty key polls still counts as idle in read_key().
int Console::read_pixel(int x, int y) {
    return guarded([&] {
        require_graphics(*this);
        return console::read_pixel(state_->active_page(), x, y);
    });
}

void Console::draw_line(int x1, int y1, int x2, int y2, std::optional<int> colour) {
    run_guarded([&] {
        require_graphics(*this);
        // The default colour is looked up on each attempt, so a foreground changed by the handler
        // applies to the repeat.
        console::draw_line(state_->active_page(), x1, y1, x2, y2, colour.value_or(state_->foreground));
    });
    state_->drawn();
}

void Console::draw_box(int x1, int y1, int x2, int y2, std::optional<int> colour) {
    run_guarded([&] {
        require_graphics(*this);
        console::draw_box(state_->active_page(), x1, y1, x2, y2, colour.value_or(state_->foreground));
    });
    state_->drawn();
}

void Console::draw_filled_box(int x1, int y1, int x2, int y2, std::optional<int> colour) {
    run_guarded([&] {
        require_graphics(*this);
        console::draw_filled_box(state_->active_page(), x1, y1, x2, y2, colour.value_or(state_->foreground));
    });
    state_->drawn();
}

void Console::flood_fill(int x, int y, std::optional<int> paint, std::optional<int> border) {
    run_guarded([&] {
        require_graphics(*this);
        const int paint_colour = paint.value_or(state_->foreground);
        // Without a border colour the paint colour is the border: paint 4 alone gives border 4,
        // and with neither given both are the foreground.
        console::flood_fill(state_->active_page(), x, y, paint_colour, border.value_or(paint_colour));
    });
    state_->drawn();
}

// The page is the source here, so the picture's generation stays as it is and no refresh is asked
// for.
void Console::copy_block(int x1, int y1, int x2, int y2, Block& block) {
    run_guarded([&] {
        require_graphics(*this);
        console::copy_block(state_->active_page(), x1, y1, x2, y2, block);
    });
}

void Console::put_block(int x, int y, const Block& block) {
    run_guarded([&] {
        require_graphics(*this);
        console::put_block(state_->active_page(), x, y, block);
    });
    state_->drawn();
}

}  // namespace console
