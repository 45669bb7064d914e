#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "host/desktop/net/ServiceWire.h"

// LogEntry: one entry of the service's log, a JetStream stream that every service copy reads in
// the same order. Players' tickets and cancels, and what a copy saw in a match (both players
// ready, a life at 0, a leave, a silence, the time out, both asking to play again), go in; each
// copy folds the entries in log order (VersusBook), so all copies agree on every match and its
// result without asking each other. A pairing is written too, as the point a copy that starts
// later folds the tickets from. Time is the log's own (the stream's timestamp), in seconds.
struct LogEntry {
    enum class Kind : std::uint8_t {
        Ticket = 1,
        Cancel = 2,
        Pair = 3,
        Start = 4,
        End = 5,
        Rematch = 6,
        Hold = 7,
        Resume = 8
    };
    using Reason = ServiceNotice::Reason;

    Kind kind = Kind::Ticket;
    std::string player;       // Ticket, Cancel, Pair (who moves first); End: the winner (Life) or the one who left,
                              // fell silent or conceded; Hold, Resume: the silent one
    std::string match;        // Pair, Start, End, Rematch, Hold, Resume
    Ticket ticket;            // Ticket, Pair
    std::string other;        // Pair: the second player
    Ticket otherTicket;       // Pair
    std::uint32_t search = 0; // Cancel; Hold, Resume: which hold of the match
    // Hold, Resume: when the copy saw it happen (wall clock); the log may store it late, when its
    // leader is the server that stalled.
    double seen = 0;
    std::uint64_t ticketSeq = 0;  // Pair: the log position of the ticket that completed it
    Reason reason = Reason::Time; // End

    // Filled when read from the log.
    std::uint64_t seq = 0;
    double time = 0;

    std::vector<std::uint8_t> encode() const;
    static std::optional<LogEntry> decode(const std::vector<std::uint8_t>& bytes);
    // The subject under the log's prefix ("ticket", "pair", ...).
    std::string subjectPart() const;
    // The id JetStream drops a second copy of (several service copies write the same entry).
    std::string dedupId() const;
};
