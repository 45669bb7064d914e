/*
 * Holds written entries by duplicate id and, on each walk, hands back those due for another write
 * and erases those past their give-up age.
 */
#include "service/PendingWrites.h"

void PendingWrites::wrote(const LogEntry& e, double now)
{
    // The same entry again (a ticket's pairing seen twice) keeps its first time.
    const auto [it, added] = _pending.try_emplace(e.dedupId(), Pending{e, now, now + kRetryAfter});
    if (!added) it->second.next = now + kRetryAfter;
}

std::vector<LogEntry> PendingWrites::due(double now)
{
    std::vector<LogEntry> out;
    for (auto it = _pending.begin(); it != _pending.end();) {
        Pending& p = it->second;
        // Written first at 100, an entry can come back from 101 on and is erased once now passes
        // 160.
        if (now - p.first > kGiveUpAfter) {
            it = _pending.erase(it);
            continue;
        }
        if (now >= p.next) {
            p.next = now + kRetryAfter;
            out.push_back(p.entry);
        }
        ++it;
    }
    return out;
}
