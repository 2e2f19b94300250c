#pragma once
// Where the editor screen puts its parts on graphics page 0, and the texts
// it shows there.

#include "editor/field.h"
#include "machine/colour.h"

namespace editor {

// The bar: a column of double-line glyphs right of the grid.
// Page 0 holds the editor screen; the palette and the help draw on page 1.
constexpr int editor_page = 0;
constexpr int scratch_page = 1;

constexpr int bar_x = grid_width;  // 400
constexpr int bar_width = 8;
constexpr int bar_height = grid_height;  // 344

constexpr int title_row = 1;
constexpr int title_column = 60;
constexpr const char* title_text = "SPRITE-Editor";

// The place where compute_extent reports an empty field.
constexpr int message_row = 4;
constexpr int message_column = 56;

// Colours of the editor screen.
using machine::colours::black;
using machine::colours::light_grey;
using machine::colours::red;
using machine::colours::white;
using machine::colours::yellow;

// The cursor marker covers one cell.
constexpr int marker_size = cell_size;

// Code page 437 signs the editor draws.
constexpr char double_bar_sign = '\xBA';  // the bar
constexpr char shade_sign = '\xB1';       // the cursor marker's dots
constexpr char block_sign = '\xDB';       // palette swatches, help's typing block
constexpr char line_sign = '\xC4';        // underlines

}  // namespace editor
