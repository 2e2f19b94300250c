#pragma once
// The editor screen on graphics page 0: the grid, the bar, the title and the
// preview, and the routines that draw them.

#include "editor/editor.h"

namespace editor {

// Once at start-up, in graphics mode on page 0 with foreground colour 15:
// prints the bar and marker glyphs and captures them into bar_block and
// cursor_pattern (they stay printed until the next editor_setup).
void capture_glyphs(Editor& ed);

// Clears page 0 and draws the bar and the title; then, when a load is in
// progress, reads the chosen file with read_sprite_file; in every case it
// ends with editor_reset.
void editor_setup(Editor& ed);
// fg_colour 15, cursor and saved position (0, 0), brush mode off,
// corner_toggle 0. The undo state stays.
void editor_reset(Editor& ed);

// Redraws every grid cell from its preview pixel; nothing else changes.
void rebuild_grid(Editor& ed);
// Puts back the bar and the title, sets undo_ready to 0, rebuilds the grid.
void refresh_view(Editor& ed);
// Graphics mode on page 0, undo_block back into the preview, refresh_view.
void restore_snapshot(Editor& ed);

// The undo snapshot of the preview; undo_ready is the caller's business.
void take_snapshot(Editor& ed);

}  // namespace editor
