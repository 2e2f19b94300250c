#pragma once
// Reads SHIP.SPT from the current directory into a new ship. Every failure
// (a missing or short file, a bad cell line, sizes no grid can hold) goes
// through the console's guard; the demo installs no handler, so it ends the
// program with the failure report.

#include "console/console.h"
#include "demo/ship.h"

namespace demo {

inline constexpr char ship_file_name[] = "SHIP.SPT";
// Beyond this many cells a side the two grids would exhaust memory.
constexpr long long max_grid_side = 4096;

Ship load_ship(console::Console& con);

}  // namespace demo
