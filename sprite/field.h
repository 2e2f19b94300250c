#pragma once
// The size of the sprite field in cells: what an SPT file can hold.

namespace sprite {

constexpr int field_columns = 50;
constexpr int field_rows = 43;

}  // namespace sprite
