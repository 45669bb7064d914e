/*
 * Turns a log entry into bytes and back, and derives the subject and the duplicate-dropping id it
 * is written under. The layout is a version byte, a kind byte, the player and match texts, then
 * the fields of that kind. encode and decode walk the same fields in the same order, so a change
 * to one needs the same change in the other.
 */
#include "service/LogEntry.h"
#include "host/desktop/net/ByteCodec.h"
#include "host/desktop/net/PeerId.h"

namespace {

// decode refuses any other value, so after a change here entries already stored no longer decode.
constexpr std::uint8_t kVersion = 1;

// Empty passes because not every kind fills both ids: a Start has no player.
bool idOrEmpty(const std::string& s) { return s.empty() || isPeerId(s); }

} // namespace

std::vector<std::uint8_t> LogEntry::encode() const
{
    ByteWriter out;
    out.u8(kVersion).u8(static_cast<std::uint8_t>(kind)).shortText(player).shortText(match);
    switch (kind) {
    case Kind::Ticket: out.raw(ticket.encode()); break;
    case Kind::Cancel: out.u32(search); break;
    case Kind::Pair: {
        const std::vector<std::uint8_t> first = ticket.encode();
        // The first ticket carries its size because more fields follow it; the second simply takes
        // the rest.
        out.u64(ticketSeq)
            .u32(static_cast<std::uint32_t>(first.size()))
            .raw(first)
            .shortText(other)
            .raw(otherTicket.encode());
        break;
    }
    case Kind::End: out.u8(static_cast<std::uint8_t>(reason)); break;
    case Kind::Hold:
    // Stored as whole milliseconds with the remainder cut off: 12.3456 becomes 12345 and reads
    // back as 12.345.
    case Kind::Resume: out.u32(search).u64(static_cast<std::uint64_t>(seen * 1000)); break;
    case Kind::Start:
    case Kind::Rematch: break;
    }
    return out.take();
}

std::optional<LogEntry> LogEntry::decode(const std::vector<std::uint8_t>& bytes)
{
    ByteReader in(bytes);
    if (in.u8() != kVersion) return std::nullopt;
    const std::uint8_t kind = in.u8();
    // Checked before the cast, so the switch below meets named kinds only.
    if (kind < 1 || kind > 8) return std::nullopt;
    LogEntry e;
    e.kind = static_cast<Kind>(kind);
    // Ids are a length byte and the text, so an absent one costs one byte.
    e.player = in.shortText();
    e.match = in.shortText();
    if (!idOrEmpty(e.player) || !idOrEmpty(e.match)) return std::nullopt;
    switch (e.kind) {
    case Kind::Ticket: {
        const auto t = Ticket::decode(in.rest());
        if (!t) return std::nullopt;
        e.ticket = *t;
        break;
    }
    case Kind::Cancel: e.search = in.u32(); break;
    case Kind::Pair: {
        e.ticketSeq = in.u64();
        const auto first = Ticket::decode(in.raw(in.u32()));
        e.other = in.shortText();
        const auto second = Ticket::decode(in.rest());
        // Unlike player and match, the second player's id may not be empty.
        if (!first || !second || !isPeerId(e.other)) return std::nullopt;
        e.ticket = *first;
        e.otherTicket = *second;
        break;
    }
    case Kind::End: {
        const std::uint8_t r = in.u8();
        if (r < 1 || r > 5) return std::nullopt;
        e.reason = static_cast<Reason>(r);
        break;
    }
    case Kind::Hold:
    case Kind::Resume:
        e.search = in.u32();
        e.seen = static_cast<double>(in.u64()) / 1000;
        break;
    case Kind::Start:
    case Kind::Rematch: break;
    }
    // Leftover bytes make the whole entry invalid, even when every field was read well.
    if (!in.done()) return std::nullopt;
    return e;
}

std::string LogEntry::subjectPart() const
{
    switch (kind) {
    case Kind::Ticket: return "ticket";
    case Kind::Cancel: return "cancel";
    case Kind::Pair: return "pair";
    case Kind::Start: return "start";
    case Kind::End: return "end";
    case Kind::Rematch: return "rematch";
    case Kind::Hold: return "hold";
    case Kind::Resume: return "resume";
    }
    return "other";
}

std::string LogEntry::dedupId() const
{
    switch (kind) {
    // The search number keeps a player's next search from being dropped as a copy of the last.
    case Kind::Ticket: return "t." + player + '.' + std::to_string(ticket.search);
    case Kind::Cancel: return "c." + player + '.' + std::to_string(search);
    // One result per match: the first end written wins, later ones are dropped as copies.
    case Kind::End: return "e." + match;
    case Kind::Hold:
    // Hold 2 and its Resume share the number but differ in the leading word, so both are kept.
    case Kind::Resume: return subjectPart() + '.' + match + '.' + player + '.' + std::to_string(search);
    default: return subjectPart() + '.' + match;
    }
}
