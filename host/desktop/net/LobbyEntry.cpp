/*
 * Packs a lobby entry into a fixed 66-byte value and back: version byte, state byte, then the two
 * 32-digit ids with no separator between them, which works because their length is fixed.
 */
#include "host/desktop/net/LobbyEntry.h"
#include "host/desktop/net/PeerId.h"

namespace {
constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kSize = 2 + 2 * kPeerIdLength;
} // namespace

std::vector<std::uint8_t> LobbyEntry::encode() const
{
    std::vector<std::uint8_t> out;
    out.reserve(kSize);
    out.push_back(kVersion);
    out.push_back(static_cast<std::uint8_t>(state));
    out.insert(out.end(), player.begin(), player.end());
    out.insert(out.end(), match.begin(), match.end());
    return out;
}

std::optional<LobbyEntry> LobbyEntry::decode(const std::uint8_t* bytes, std::size_t length)
{
    // The length is checked before bytes[0] is read, so every offset below stays inside the
    // buffer.
    if (bytes == nullptr || length != kSize || bytes[0] != kVersion) return std::nullopt;
    // Only 1 and 2 pass, so the cast below always gives a named State.
    if (bytes[1] != static_cast<std::uint8_t>(State::Waiting) && bytes[1] != static_cast<std::uint8_t>(State::Taken))
        return std::nullopt;
    LobbyEntry e;
    e.state = static_cast<State>(bytes[1]);
    e.player.assign(bytes + 2, bytes + 2 + kPeerIdLength);
    e.match.assign(bytes + 2 + kPeerIdLength, bytes + kSize);
    if (!isPeerId(e.player) || !isPeerId(e.match)) return std::nullopt;
    return e;
}
