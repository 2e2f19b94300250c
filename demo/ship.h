#pragma once
// The ship: the sprite read from SHIP.SPT, drawn one pixel per cell, doubled
// or halved with "z" and turned a quarter clockwise with "d". Zoom and turn
// read only backup_grid, write only ship_grid and end by centring the ship.

#include "console/console.h"
#include "demo/ship_grid.h"

namespace demo {

struct Ship {
    ShipGrid ship_grid;
    ShipGrid backup_grid;
    int grid_bound = 0;  // room for the ship doubled in either orientation
    int last_col = 0;    // the ship is columns 0 ... last_col, rows 0 ... last_row
    int last_row = 0;
    int ship_width = 0;  // recomputed only by prepare_ship
    int ship_height = 0;
    int ship_x = 0;  // screen position of cell (0, 0)
    int ship_y = 0;
    int zoom_state = 0;  // 1 while doubled
};

// The larger of 2 * last_col + 1 and 2 * last_row + 1, computed without overflow.
long long grid_bound_for(int last_col, int last_row);

// An empty ship of the given last column and row, its grids sized for the
// doubled ship; the sizes must be non-negative.
Ship make_ship(int last_col, int last_row);

void prepare_ship(Ship& ship);
void zoom_ship(Ship& ship);
void turn_ship(Ship& ship);
void draw_ship(console::Console& con, const Ship& ship);

}  // namespace demo
