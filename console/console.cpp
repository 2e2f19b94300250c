// Console: display modes, pages and the frame handed to the backend.

#include "console/console.h"

#include "console/console_state.h"
#include "console/files.h"

namespace console {

namespace {

// Valid pages run from 0 to page_count - 1.
bool valid_page(int page) { return page >= 0 && page < machine::page_count; }

}  // namespace

// State keeps a reference to the backend, so the backend must outlive the console.
Console::Console(Backend& backend)
    : state_(std::make_unique<State>(backend)), files_(std::make_unique<Files>(backend.files())) {}

// Defined here because the header only declares State and Files, and unique_ptr needs the complete
// types to delete them.
Console::~Console() = default;

void Console::set_display_mode(DisplayMode mode, std::optional<int> active_page) {
    // Only the check runs in the guard, so a rejected page leaves mode, pages and cursor as they
    // were.
    run_guarded([&] {
        if (active_page && !valid_page(*active_page)) throw machine::Failure(machine::Condition::invalid_call);
    });
    State& s = *state_;
    // Has to come before any assignment below, because present() reads the mode and the visible
    // page to find the old picture.
    s.show_before_loss(mode != s.mode || (active_page && *active_page != s.visible));
    if (mode != s.mode) {
        s.mode = mode;
        for (Page& page : s.pages) fill_page(page, 0);
        s.text.clear();
        s.active = s.visible = 0;
        s.row = s.column = 1;
        s.foreground = mode == DisplayMode::text ? machine::text_mode_colour : graphics_mode_colour;
    }
    // Applied after the reset to page 0, so a requested page wins; drawing and display then share
    // it.
    if (active_page) s.active = s.visible = *active_page;
    s.shown_changed();
}

void Console::select_pages(std::optional<int> active, std::optional<int> visible) {
    run_guarded([&] {
        if ((active && !valid_page(*active)) || (visible && !valid_page(*visible))) {
            throw machine::Failure(machine::Condition::invalid_call);
        }
    });
    State& s = *state_;
    // Without a visible page the active one is shown too: from page 0, select_pages(1) shows page
    // 1, while select_pages(1, 0) draws on page 1 with page 0 still on show.
    const int visible_next = visible ? *visible : active ? *active : s.visible;
    s.show_before_loss(visible_next != s.visible);
    if (active) s.active = *active;
    if (visible) {
        s.visible = *visible;
    } else if (active) {
        s.visible = *active;
    }
    s.shown_changed();
}

void Console::clear_screen() {
    State& s = *state_;
    // Text mode has one screen, always on show; in graphics mode, clearing a hidden page loses
    // nothing the user sees.
    s.show_before_loss(!s.graphics() || s.active == s.visible);
    if (s.graphics()) {
        fill_page(s.active_page(), 0);
    } else {
        s.text.clear();
    }
    s.row = s.column = 1;
    s.drawn();
}

DisplayMode Console::display_mode() const { return state_->mode; }
int Console::active_page() const { return state_->active; }
int Console::visible_page() const { return state_->visible; }

// A bad number throws std::out_of_range from at(), which the guard does not handle.
const Page& Console::page(int number) const { return state_->pages.at(number); }

const Page& Console::text_picture() { return state_->text.picture(); }

Frame Console::frame() { return state_->frame(); }

Frame Console::State::frame() {
    Frame frame;
    frame.text_mode = !graphics();
    // The frame points at the live page, not a copy, so later drawing shows through it.
    frame.picture = graphics() ? &pages[visible] : &text.picture();
    frame.generation = generation;
    frame.cursor = frame_cursor();
    return frame;
}

Frame Console::State::present() {
    // Only a changed picture waits out the hold. With a hold set at 10.000 s, a new picture ready
    // at 10.005 s sleeps until about 10.014 s.
    if (generation != presented_generation && backend.now() < held_until) backend.sleep_until(held_until);
    const Frame shown = frame();
    backend.present(shown);
    presented_generation = generation;
    // Makes the next change ask the backend at once; after that keep_pace() asks every 64 changes.
    changes_until_check = 1;
    return shown;
}

}  // namespace console
