/*
 * Holds the ship as two square grids: ship_grid is what is drawn, backup_grid the source for the
 * next change. Zooming and turning read the backup, write ship_grid, adjust last_col and last_row,
 * and finish with prepare_ship, which brings the backup up to date and centres the ship again.
 * Cells beyond last_col and last_row may hold leftovers, but these functions do not read them.
 */
#include "demo/ship.h"

#include <algorithm>

#include "machine/geometry.h"
#include "machine/numbers.h"

namespace demo {

// Leaves room for the doubled ship in either orientation: last_col = 9 and last_row = 4 give 19,
// the last column after doubling. The long long arithmetic lets a caller check huge sizes before
// make_ship narrows the result to int.
long long grid_bound_for(int last_col, int last_row) { return 2LL * std::max(last_col, last_row) + 1; }

Ship make_ship(int last_col, int last_row) {
    Ship ship;
    ship.grid_bound = static_cast<int>(grid_bound_for(last_col, last_row));
    ship.ship_grid = ShipGrid(ship.grid_bound);
    ship.backup_grid = ShipGrid(ship.grid_bound);
    ship.last_col = last_col;
    ship.last_row = last_row;
    return ship;
}

void prepare_ship(Ship& ship) {
    for (int c = 0; c <= ship.last_col; ++c) {
        for (int r = 0; r <= ship.last_row; ++r) ship.backup_grid.at(c, r) = ship.ship_grid.at(c, r);
    }
    ship.ship_width = ship.last_col + 1;
    ship.ship_height = ship.last_row + 1;
    // For last_col = 19 this is (639 - 19) / 2 = 310, so columns 310 to 329 are covered and 310
    // stay free on both sides.
    ship.ship_x = machine::integer_part((machine::screen_width - 1 - ship.last_col) / 2.0);
    ship.ship_y = machine::integer_part((machine::screen_height - 1 - ship.last_row) / 2.0);
}

namespace {

// Every cell becomes a 2 x 2 block.
void double_ship(Ship& ship) {
    const int old_col = ship.last_col;
    const int old_row = ship.last_row;
    // The last indexes count from 0, so 10 columns (last 9) become 20 (last 19). Cell (3, 1) fills
    // columns 6 and 7 of rows 2 and 3.
    ship.last_col = 2 * old_col + 1;
    ship.last_row = 2 * old_row + 1;
    for (int c = 0; c <= old_col; ++c) {
        for (int r = 0; r <= old_row; ++r) {
            const std::uint8_t cell = ship.backup_grid.at(c, r);
            for (int k = 0; k <= 1; ++k) {
                for (int l = 0; l <= 1; ++l) ship.ship_grid.at(2 * c + k, 2 * r + l) = cell;
            }
        }
    }
}

// Every 2 x 2 block shrinks to its top-left cell.
void halve_ship(Ship& ship) {
    ship.last_col = (ship.last_col - 1) / 2;
    ship.last_row = (ship.last_row - 1) / 2;
    for (int c = 0; c <= ship.last_col; ++c) {
        for (int r = 0; r <= ship.last_row; ++r) ship.ship_grid.at(c, r) = ship.backup_grid.at(2 * c, 2 * r);
    }
}

}  // namespace

void zoom_ship(Ship& ship) {
    // Alternates doubling with halving, since the grids have room for one doubling only.
    ship.zoom_state = 1 - ship.zoom_state;
    if (ship.zoom_state == 1) {
        double_ship(ship);
    } else {
        halve_ship(ship);
    }
    prepare_ship(ship);
}

// A quarter turn clockwise on a screen whose y grows downwards.
void turn_ship(Ship& ship) {
    for (int c = 0; c <= ship.last_col; ++c) {
        for (int r = 0; r <= ship.last_row; ++r)
            ship.ship_grid.at(ship.last_row - r, c) = ship.backup_grid.at(c, r);
    }
    // Swapped only after the loop, which still needs the old extents. With last_row = 1, cell (0,
    // 0) has moved to (1, 0).
    std::swap(ship.last_col, ship.last_row);
    prepare_ship(ship);
}

// Cells off the screen would not be drawn anyway; only the visible columns
// and rows are visited.
void draw_ship(console::Console& con, const Ship& ship) {
    // At ship_x = -5 drawing starts with column 5; at ship_x = 630 it ends with column 9, on x =
    // 639. A ship wholly off the screen gives an empty range.
    const int first_col = std::max(0, -ship.ship_x);
    const int end_col = std::min(ship.last_col, machine::screen_width - 1 - ship.ship_x);
    const int first_row = std::max(0, -ship.ship_y);
    const int end_row = std::min(ship.last_row, machine::screen_height - 1 - ship.ship_y);
    for (int c = first_col; c <= end_col; ++c) {
        for (int r = first_row; r <= end_row; ++r) {
            const int cell = ship.ship_grid.at(c, r);
            // Colour 0 is transparent, so the backdrop shows through.
            if (cell != 0) con.set_pixel(ship.ship_x + c, ship.ship_y + r, cell);
        }
    }
}

}  // namespace demo
