#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include "service/Referee.h"

// Matchmaker: pairs tickets first come, first served, in log order. At most one ticket waits;
// the next player's ticket pairs with it (the waiting player moves first). A waiting ticket
// that its player has not sent again within the lifetime is gone; a ticket sent again refreshes
// the waiting one. Pure and deterministic, like the rest of the fold.
class Matchmaker {
public:
    static constexpr double kLifetime = 8.0;

    struct Pairing {
        std::string match;
        Referee::Side first, second;
    };

    std::optional<Pairing> ticket(const std::string& player, const Ticket& t, std::uint64_t seq, double time);
    void cancel(const std::string& player, std::uint32_t search);
    bool isWaiting(const std::string& player) const { return _waiting && _waiting->side.player == player; }

private:
    struct Waiting {
        Referee::Side side;
        std::uint64_t seq = 0;
        double time = 0;
    };
    std::optional<Waiting> _waiting;
};
