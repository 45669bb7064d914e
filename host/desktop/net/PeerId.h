#pragma once
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::size_t kPeerIdLength = 32;

// Identifiers this client makes for itself and its matches: 32 lower-case hex digits from the
// system's random source. Only such a text is ever put into a subject.
std::string makePeerId();
// The id made of 16 bytes: their lower-case hex digits.
std::string peerIdOf(const std::uint8_t* bytes);
bool isPeerId(std::string_view text);
