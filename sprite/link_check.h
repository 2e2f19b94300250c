#pragma once
// The check a sprite link carries: CRC-32 (the polynomial of zlib and PNG)
// of its bytes, so that a link cut, mistyped or changed in any one place is
// found out.

#include <cstddef>
#include <cstdint>

namespace sprite {

std::uint32_t link_check(const std::uint8_t* bytes, std::size_t count);

}  // namespace sprite
