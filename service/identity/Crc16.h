#pragma once
#include <cstdint>
#include <vector>

// Crc16: the CRC-16 of the XMODEM kind (polynomial 0x1021, start 0) that closes every nkey, so
// a mistyped or cut key is refused before any signature is checked.
namespace identity {

std::uint16_t crc16(const std::uint8_t* data, std::size_t size);
inline std::uint16_t crc16(const std::vector<std::uint8_t>& bytes) { return crc16(bytes.data(), bytes.size()); }

} // namespace identity
