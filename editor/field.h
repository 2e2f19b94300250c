#pragma once
// The sprite field lives on graphics page 0 in two forms: the preview, one
// pixel per cell and the master copy, and the grid, each cell an 8 x 8 box.
// No array in memory mirrors it.

#include "console/console.h"
#include "console/page.h"
#include "sprite/field.h"

namespace editor {

constexpr int cell_size = 8;
constexpr int preview_x = 500;
constexpr int preview_y = 150;
constexpr int grid_width = sprite::field_columns * cell_size;  // 400
constexpr int grid_height = sprite::field_rows * cell_size;    // 344
constexpr int last_cell_x = grid_width - cell_size;            // 392
constexpr int last_cell_y = grid_height - cell_size;           // 336

// Paints the cell at grid position (x, y) in the console's foreground colour:
// the 8 x 8 box and the preview pixel.
void paint_cell(console::Console& con, int x, int y);
// Copies the preview rectangle into undo_block.
void take_snapshot(console::Console& con, console::Block& undo_block);

}  // namespace editor
