#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Base32: the RFC 4648 alphabet (A-Z, 2-7) without padding, the text form of nkeys and of
// token ids. Decoding refuses any other character and leftover bits that are not zero.
namespace identity::base32 {

std::string encode(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> decode(std::string_view text);

} // namespace identity::base32
