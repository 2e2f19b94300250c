#include "demo/load_ship.h"

#include <optional>

#include "console/console_records.h"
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
    std::optional<Ship> ship;
    console::ConsoleRecords file(con);
    sprite::read_spt(
        file,
        [&](const sprite::SptHeader& header) {
            // Sizes no grid can hold end the demo like any other bad file
            // (the demo installs no failure handler, so fail does not return).
            if (!grid_fits(header)) con.fail(machine::Condition::invalid_call);
            ship = make_ship(header.last_column, header.last_row);
        },
        [&](int column, int row, int colour) {
            ship->ship_grid.at(column, row) = static_cast<std::uint8_t>(colour);
        });
    con.close_file();
    return std::move(*ship);
}

}  // namespace demo
