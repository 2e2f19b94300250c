#include "sprite/link_check.h"

namespace sprite {
namespace {

constexpr std::uint32_t reversed_polynomial = 0xEDB88320u;
constexpr int bits_per_byte = 8;

}  // namespace

// Bit by bit: a link holds about a kilobyte, so a table would buy nothing.
std::uint32_t link_check(const std::uint8_t* bytes, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < bits_per_byte; ++bit) crc = (crc >> 1) ^ (reversed_polynomial & (0u - (crc & 1u)));
    }
    return ~crc;
}

}  // namespace sprite
