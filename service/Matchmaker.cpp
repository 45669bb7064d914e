/*
 * Pairs players from tickets taken in log order, keeping at most one waiting; the next player's
 * ticket completes the pair.
 */
#include "service/Matchmaker.h"
#include "host/desktop/net/ByteCodec.h"
#include "host/desktop/net/PeerKey.h"

std::optional<Matchmaker::Pairing> Matchmaker::ticket(const std::string& player, const Ticket& t, std::uint64_t seq,
                                                      double time)
{
    if (_waiting && time - _waiting->time > kLifetime) _waiting.reset();
    if (_waiting && _waiting->side.player == player) {
        // A newer ticket from the waiting player renews the wait but keeps the first one's log
        // position.
        _waiting->side.ticket = t;
        _waiting->time = time;
        return std::nullopt;
    }
    if (!_waiting) {
        _waiting = Waiting{{player, t}, seq, time};
        return std::nullopt;
    }
    Pairing p;
    // The id is the two tickets' log positions: the same on every copy, new for every pairing.
    p.match = PeerKey::hashId(ByteWriter().text("match").u64(_waiting->seq).u64(seq).take());
    p.first = std::move(_waiting->side);
    p.second = {player, t};
    _waiting.reset();
    return p;
}

void Matchmaker::cancel(const std::string& player, std::uint32_t search)
{
    // The search must match too, so a late cancel of search 3 leaves search 4 waiting.
    if (_waiting && _waiting->side.player == player && _waiting->side.ticket.search == search) _waiting.reset();
}
