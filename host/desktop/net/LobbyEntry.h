#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// LobbyEntry: the value of the lobby's waiting slot. Waiting: `player` waits for an opponent in
// the match `match` (an id it made). Taken: `player` took the waiter of `match`; the slot is
// free again for the next searcher. Anything else in the slot (damage, another client's
// format) reads as null, which a searcher treats as a free slot.
struct LobbyEntry {
    enum class State : std::uint8_t { Waiting = 1, Taken = 2 };

    State state = State::Waiting;
    std::string player;
    std::string match;

    std::vector<std::uint8_t> encode() const;
    static std::optional<LobbyEntry> decode(const std::uint8_t* bytes, std::size_t length);
    friend bool operator==(const LobbyEntry&, const LobbyEntry&) = default;
};
