#include "demo/load_ship.h"

#include "sprite/spt_file.h"

namespace demo {
namespace {

bool grid_fits(const sprite::SptHeader& header) {
    return header.last_column >= 0 && header.last_row >= 0 &&
           grid_bound_for(header.last_column, header.last_row) + 1 <= max_grid_side;
}

}  // namespace

Ship load_ship(console::Console& con) {
    con.open_file_for_reading(ship_file_name);
    const sprite::SptHeader header = sprite::read_spt_header(con);
    // Sizes no grid can hold end the demo like any other bad file (the
    // demo installs no failure handler, so fail does not return).
    if (!grid_fits(header)) con.fail(console::Condition::invalid_call);
    Ship ship = make_ship(header.last_column, header.last_row);
    for (int c = 0; c <= ship.last_col; ++c) {
        for (int r = 0; r <= ship.last_row; ++r) {
            ship.ship_grid.at(c, r) = static_cast<std::uint8_t>(sprite::read_spt_cell(con));
        }
    }
    con.close_file();
    return ship;
}

}  // namespace demo
