/*
 * Turns log entries into changes to the matches and into notices for the players concerned. apply
 * first drops matches that are too old, then hands the entry to the matchmaker, a referee or a
 * helper. Pairings made from tickets, read from the log or agreed as a rematch meet in open, which
 * files the match in _matches, _matchOf and _byAge together; forget clears those again. Time is
 * taken from the entries rather than from a local clock, so they must arrive in log order.
 */
#include "service/VersusBook.h"
#include <algorithm>
#include "host/desktop/net/ByteCodec.h"
#include "host/desktop/net/PeerKey.h"

using Kind = LogEntry::Kind;

VersusBook::Applied VersusBook::apply(const LogEntry& e)
{
    // Pruning must come before the lookup below: it may erase the very match this entry names, and
    // r would then dangle.
    forget(e.time);
    Referee* r = e.match.empty() ? nullptr : findMutable(e.match);
    switch (e.kind) {
    // With _ticketsAfter at 40, ticket 40 is passed over and ticket 41 is folded; cancels follow
    // the same cut.
    case Kind::Ticket: return e.seq > _ticketsAfter ? onTicket(e) : Applied{};
    case Kind::Cancel:
        if (e.seq > _ticketsAfter) _matchmaker.cancel(e.player, e.search);
        return {};
    // A pairing made before this copy folded tickets: the match, as the copies that made it say.
    case Kind::Pair:
        // A pairing whose ticket lies past the cut is left to onTicket, which makes it from the
        // ticket itself. With the cut at 40, ticketSeq 41 is skipped, while 40 opens the match
        // unless it is already known.
        if (e.ticketSeq > _ticketsAfter || find(e.match)) return {};
        return open(Referee(e.match, {e.player, e.ticket}, {e.other, e.otherTicket}, e.time), std::nullopt);
    case Kind::Start:
        if (r) r->start(e.time);
        return {};
    // Held from when a copy saw the silence, never after the log had it.
    case Kind::Hold:
        // Seen at 12.0 and logged at 12.5 holds from 12.0; seen at 13.0 is cut back to 12.5.
        if (r) r->hold(std::min(e.seen, e.time));
        return {};
    case Kind::Resume:
        if (r) r->resume(std::min(e.seen, e.time));
        return {};
    case Kind::End: return onEnd(e);
    case Kind::Rematch: return onRematch(e);
    }
    return {};
}

VersusBook::Applied VersusBook::onTicket(const LogEntry& e)
{
    // A ticket from someone still playing is a late copy: tell it its match again.
    if (const Referee* current = matchOf(e.player); current && !current->result())
        return {{{e.player, matchedNotice(*current, e.player)}}, std::nullopt};
    std::optional<Matchmaker::Pairing> p = _matchmaker.ticket(e.player, e.ticket, e.seq, e.time);
    if (!p) return {};
    LogEntry pairing;
    pairing.kind = Kind::Pair;
    pairing.match = p->match;
    pairing.ticketSeq = e.seq;
    pairing.player = p->first.player;
    pairing.ticket = p->first.ticket;
    pairing.other = p->second.player;
    pairing.otherTicket = p->second.ticket;
    // The sides may be moved only now that their players and tickets are copied into the pairing
    // entry.
    return open(Referee(p->match, std::move(p->first), std::move(p->second), e.time), pairing);
}

VersusBook::Applied VersusBook::open(Referee r, std::optional<LogEntry> pairing)
{
    Applied out;
    for (int i = 0; i < 2; ++i) {
        // A newer match replaces the player's older one here, though find still reaches the older
        // by its id until forget drops it.
        _matchOf[r.side(i).player] = r.match();
        out.notices.push_back({r.side(i).player, matchedNotice(r, r.side(i).player)});
    }
    out.pairing = std::move(pairing);
    _byAge.push_back(r.match());
    // The id is copied first because r is moved into the map on the next line, and the key must
    // not depend on a moved-from object.
    const std::string id = r.match();
    _matches.insert_or_assign(id, std::move(r));
    return out;
}

VersusBook::Applied VersusBook::onEnd(const LogEntry& e)
{
    Referee* r = findMutable(e.match);
    if (!r || !r->end(e.reason, e.player, e.time)) return {};
    Applied out;
    for (int i = 0; i < 2; ++i) out.notices.push_back({r->side(i).player, r->resultFor(r->side(i).player)});
    return out;
}

// Both asked to play again: the same two, the other one first.
VersusBook::Applied VersusBook::onRematch(const LogEntry& e)
{
    const Referee* r = find(e.match);
    if (!r || !r->result() || _rematched.count(e.match)) return {};
    // Comparing addresses works because matchOf points into _matches, and a std::map keeps its
    // nodes in place while others come and go.
    for (int i = 0; i < 2; ++i)
        if (matchOf(r->side(i).player) != r) return {}; // one of them has moved on
    // The id is derived from the old match's id, so copies folding this entry reach the same one
    // without exchanging anything.
    const std::string id = PeerKey::hashId(ByteWriter().text("rematch").text(e.match).take());
    _rematched[e.match] = id;
    return open(Referee(id, r->side(1), r->side(0), e.time), std::nullopt);
}

const Referee* VersusBook::matchOf(const std::string& player) const
{
    const auto it = _matchOf.find(player);
    return it == _matchOf.end() ? nullptr : find(it->second);
}

const Referee* VersusBook::find(const std::string& match) const
{
    const auto it = _matches.find(match);
    return it == _matches.end() ? nullptr : &it->second;
}

Referee* VersusBook::findMutable(const std::string& match)
{
    const auto it = _matches.find(match);
    return it == _matches.end() ? nullptr : &it->second;
}

ServiceNotice VersusBook::matchedNotice(const Referee& r, const std::string& player)
{
    // The player must be one of the two sides: whoever is not side 0 is treated as side 1.
    const bool first = r.side(0).player == player;
    const Referee::Side& own = r.side(first ? 0 : 1);
    const Referee::Side& other = r.side(first ? 1 : 0);
    ServiceNotice n;
    n.type = ServiceNotice::Type::Matched;
    n.match = r.match();
    n.search = own.ticket.search;
    n.first = first;
    n.opponentKey = other.ticket.key;
    n.opponentInfo = other.ticket.info;
    n.opponentName = other.ticket.name;
    return n;
}

void VersusBook::forget(double now)
{
    // Matches open in log order, so the oldest is always at the front.
    while (!_byAge.empty()) {
        const auto it = _matches.find(_byAge.front());
        // Age counts from the match's creation, not its end, so the limit is twice
        // Referee::kLongest.
        if (it != _matches.end() && now - it->second.created() < kKeepEnded + Referee::kLongest) return;
        _byAge.pop_front();
        if (it == _matches.end()) continue;
        const Referee& r = it->second;
        // A player since paired again keeps the entry for the newer match.
        for (int i = 0; i < 2; ++i)
            if (const auto p = _matchOf.find(r.side(i).player); p != _matchOf.end() && p->second == r.match())
                _matchOf.erase(p);
        _rematched.erase(r.match());
        // This comes last, since r refers into the erased node.
        _matches.erase(it);
    }
}
