#pragma once
// The state behind Console, shared by the files that implement it.

#include <array>
#include <cstdint>
#include <optional>

#include "console/console.h"
#include "console/display_pace.h"
#include "console/text_screen.h"

namespace console {

// The cursor shape is given in scan lines of an 8-line cell, as text mode
// programs expect; frames show it on the 14-line glyph cell.
constexpr int cursor_cell_lines = 8;
constexpr int highest_cursor_line = 31;
constexpr int start_cursor_first = 6;
constexpr int start_cursor_last = 7;
constexpr int graphics_mode_colour = 15;
// Between waits the backend is asked whether a refresh is due only every
// this many changes to the picture, so that asking costs next to nothing.
constexpr int changes_per_refresh_check = 64;

struct Console::State {
    explicit State(Backend& b) : backend(b) {}

    Backend& backend;
    DisplayMode mode = DisplayMode::text;
    std::array<Page, machine::page_count> pages;
    TextScreen text;
    int active = 0;
    int visible = 0;

    int foreground = machine::text_mode_colour;
    int row = 1;
    int column = 1;
    bool cursor_shown = false;
    int cursor_first = start_cursor_first;
    int cursor_last = start_cursor_last;

    // Changes whenever the picture that would be shown changes.
    std::uint64_t generation = 1;
    // Changes with anything a program does to the screen, seen or not.
    std::uint64_t activity = 0;
    std::uint64_t activity_at_empty_read = ~std::uint64_t{0};

    FailureHandler handler;
    std::optional<machine::Failure> failed;  // the failure being handled

    // The generation the backend was last given, and how many changes to
    // the picture are left before the backend is asked again.
    // The blank screen a program starts on counts as shown.
    std::uint64_t presented_generation = generation;
    int changes_until_check = 1;
    // A picture shown before a loss stays until then.
    double held_until = 0;

    TextCursor frame_cursor() const;
    Frame frame();
    // Hands the picture to the backend, as every wait does.
    Frame present();
    // Shows the picture until a key comes or the seconds have passed.
    void hold_report(double seconds);
    // Between waits, after a change: the picture at the display's pace.
    void keep_pace() {
        if (generation == presented_generation || --changes_until_check > 0) return;
        changes_until_check = changes_per_refresh_check;
        if (backend.refresh_due()) present();
    }
    // Before a change that replaces the picture on show (a mode, a page, a
    // clear): a picture drawn since the last present is shown first and
    // stands for a refresh, as a display showing memory would have shown
    // it, however fast it was drawn.
    void show_before_loss(bool replaces_picture) {
        if (!replaces_picture || generation == presented_generation) return;
        present();
        held_until = backend.now() + display_refresh_seconds;
    }

    bool graphics() const { return mode == DisplayMode::graphics; }
    Page& active_page() { return pages[active]; }
    // After drawing on the active page, or printing.
    void drawn() {
        ++activity;
        if (!graphics() || active == visible) ++generation;
        keep_pace();
    }
    // After a change of what is shown: page, mode, cursor.
    void shown_changed() {
        ++activity;
        ++generation;
        keep_pace();
    }
};

}  // namespace console
