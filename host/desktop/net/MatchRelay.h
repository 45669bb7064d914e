#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>
#include "host/desktop/net/WireRecord.h"

// MatchRelay: one side of a match's record stream, without the network. Numbers what this side
// sends and keeps it until the opponent acknowledges it (resent after a while or a reconnect);
// hands on what the opponent sends in order and once each (duplicates and records after a gap
// are dropped: the sender resends them); tells when the opponent fell silent and came back.
// Times are seconds on any steady clock. A plain value; the unacknowledged records are its only
// allocation.
class MatchRelay {
public:
    enum class Arrival { Deliver, Duplicate, Gap, Beat };
    enum class Presence { Unchanged, Left, Back };

    MatchRelay(double now, double resendAfter, double presenceTimeout);

    // A new record to the opponent, numbered and kept for resending.
    WireRecord send(WireRecord::Kind kind, std::vector<std::uint8_t> payload, double now);
    // The heartbeat: the acknowledgement, and a number of its own that only grows.
    WireRecord beat();
    // A well-formed record from the opponent: whether to hand it to the game.
    Arrival receive(const WireRecord& record, double now);
    // Unacknowledged records sent longer than resendAfter ago (all of them after a reconnect),
    // with their acknowledgement brought up to date; their send time restarts.
    std::vector<WireRecord> takeResends(double now, bool all = false);
    Presence checkPresence(double now);

    bool isPresent() const { return _present; }
    std::size_t pending() const { return _unacked.size(); }
    std::uint32_t received() const { return _lastReceived; }

    struct Counts {
        unsigned duplicates = 0, gaps = 0, resent = 0;
    };
    const Counts& counts() const { return _counts; }

private:
    struct Kept {
        WireRecord record;
        double sentAt;
    };
    void acknowledge(std::uint32_t ack);

    double _resendAfter;
    double _presenceTimeout;
    std::uint32_t _nextSeq = 1;
    std::uint32_t _lastReceived = 0;
    std::uint32_t _beats = 0;
    std::deque<Kept> _unacked;
    double _lastHeard;
    bool _present = true;
    Counts _counts;
};
