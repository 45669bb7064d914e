/*
 * Feeds each byte, high bit first, through a bitwise shift register.
 */
#include "Crc16.h"

namespace identity {

std::uint16_t crc16(const std::uint8_t* data, std::size_t size)
{
    unsigned crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= static_cast<unsigned>(data[i]) << 8;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000U) ? ((crc << 1) ^ 0x1021U) : (crc << 1);
    }
    // Bits pushed past the sixteenth do not affect the test above, so they are dropped once here.
    return static_cast<std::uint16_t>(crc & 0xFFFFU);
}

} // namespace identity
