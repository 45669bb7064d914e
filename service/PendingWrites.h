#pragma once
#include <string>
#include <unordered_map>
#include <vector>
#include "service/LogEntry.h"

// PendingWrites: the entries this copy wrote to the log and has not read back yet. JetStream
// may refuse or lose an append (a stream electing a new leader after a server died), and an
// entry nobody stores decides nothing: each is written again until the log shows it, but only
// while a second copy would still be dropped as a duplicate. Wall-clock seconds.
class PendingWrites {
public:
    static constexpr double kRetryAfter = 1.0;
    // Below the log's duplicate window (120 s), so a late write of an entry stored meanwhile is
    // dropped, never folded twice.
    static constexpr double kGiveUpAfter = 60.0;

    void wrote(const LogEntry& e, double now);
    // An entry read from the log: written by this copy or another, it needs no other write.
    void read(const LogEntry& e) { _pending.erase(e.dedupId()); }
    // The entries to write again now.
    std::vector<LogEntry> due(double now);
    std::size_t size() const { return _pending.size(); }

private:
    struct Pending {
        LogEntry entry;
        double first = 0, next = 0;
    };
    std::unordered_map<std::string, Pending> _pending; // by the log's duplicate id
};
