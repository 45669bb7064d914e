#pragma once
#include <string>
#include <string_view>

inline constexpr std::size_t kPeerIdLength = 32;

// Identifiers this client makes for itself and its matches: 32 lower-case hex digits from the
// system's random source. Only such a text is ever put into a subject.
std::string makePeerId();
bool isPeerId(std::string_view text);
