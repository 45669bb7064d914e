/*
 * Collects drops per reason and turns them into one summary line when note() or due() finds that
 * the time has come. Both share the time of the last report.
 */
#include "host/desktop/net/DropTally.h"
#include <cstdio>

namespace {

// Reasons can carry details of the input: only so many are told at once, the rest summed.
constexpr std::size_t kKnownReasons = 16;

} // namespace

// With an interval of 10, a first "stale" at 0 s is reported at once, a second at 3 s waits, and
// due() at 12 s gives "dropped 1 in 9.0 s: stale 1".
std::optional<std::string> DropTally::note(const std::string& reason, double now)
{
    if (_counts.empty()) _since = now;
    ++_counts[reason];
    ++_total;
    const bool fresh = _known.size() < kKnownReasons && _known.insert(reason).second;
    if (!fresh && _lastReport && now - *_lastReport < _interval) return std::nullopt;
    return flush(now);
}

std::optional<std::string> DropTally::due(double now)
{
    if (_lastReport && now - *_lastReport < _interval) return std::nullopt;
    return flush(now);
}

std::optional<std::string> DropTally::flush(double now)
{
    if (_counts.empty()) return std::nullopt;
    long long sum = 0;
    std::string parts;
    for (const auto& [reason, count] : _counts) {
        sum += count;
        parts += (parts.empty() ? "" : ", ") + reason + " " + std::to_string(count);
    }
    char span[32];
    std::snprintf(span, sizeof span, "%.1f", now - _since);
    _counts.clear();
    _lastReport = now;
    return "dropped " + std::to_string(sum) + " in " + span + " s: " + parts;
}
