/*
 * Numbers outgoing records and filters incoming ones for a match. Each record carries the last
 * number received in order, which lets the other side forget what it kept.
 */
#include "host/desktop/net/MatchRelay.h"
#include "host/desktop/net/ByteCodec.h"

MatchRelay::MatchRelay(double now, double resendAfter, double presenceTimeout)
    : _resendAfter(resendAfter), _presenceTimeout(presenceTimeout), _lastHeard(now)
{}

WireRecord MatchRelay::send(WireRecord::Kind kind, std::vector<std::uint8_t> payload, double now)
{
    WireRecord r;
    r.kind = kind;
    r.seq = _nextSeq++;
    r.ack = _lastReceived;
    r.payload = std::move(payload);
    _unacked.push_back({r, now});
    return r;
}

// Has no sequence number and is not kept, so a lost beat is never resent.
WireRecord MatchRelay::beat()
{
    WireRecord r;
    r.kind = WireRecord::Beat;
    r.ack = _lastReceived;
    r.payload = ByteWriter().u32(++_beats).take();
    return r;
}

// An acknowledgement covers everything up to its number.
void MatchRelay::acknowledge(std::uint32_t ack)
{
    while (!_unacked.empty() && _unacked.front().record.seq <= ack) _unacked.pop_front();
}

MatchRelay::Arrival MatchRelay::receive(const WireRecord& record, double now)
{
    // Any record, even a duplicate, proves the opponent is there and may carry a newer
    // acknowledgement.
    _lastHeard = now;
    acknowledge(record.ack);
    if (!WireRecord::isSequenced(record.kind)) return Arrival::Beat;
    if (record.seq <= _lastReceived) {
        ++_counts.duplicates;
        return Arrival::Duplicate;
    }
    // After 4, record 5 is delivered and 7 is a gap. _lastReceived stays put, so the sender keeps
    // 6 and 7.
    if (record.seq != _lastReceived + 1) {
        ++_counts.gaps;
        return Arrival::Gap;
    }
    _lastReceived = record.seq;
    return Arrival::Deliver;
}

std::vector<WireRecord> MatchRelay::takeResends(double now, bool all)
{
    std::vector<WireRecord> out;
    // Go back to the oldest: the receiver drops everything after a gap.
    if (_unacked.empty() || (!all && now - _unacked.front().sentAt < _resendAfter)) return out;
    for (Kept& k : _unacked) {
        k.record.ack = _lastReceived;
        k.sentAt = now;
        out.push_back(k.record);
    }
    _counts.resent += static_cast<unsigned>(out.size());
    return out;
}

// Reports each change once; later calls give Unchanged.
MatchRelay::Presence MatchRelay::checkPresence(double now)
{
    const bool heard = now - _lastHeard < _presenceTimeout;
    if (heard == _present) return Presence::Unchanged;
    _present = heard;
    return heard ? Presence::Back : Presence::Left;
}
