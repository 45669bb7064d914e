#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

// DropTally: input thrown away (bad signatures, stale or odd records), counted by reason rather
// than logged a line each, so a flood costs a log line an interval instead of one per record.
// The first drop after a quiet interval, and the first of a reason not seen before (of the
// first few reasons), are reported at once; later ones wait for the summary.
class DropTally {
public:
    explicit DropTally(double interval) : _interval(interval) {}

    // Counts one drop; a summary line when one is due. `now` is seconds of a steady clock.
    std::optional<std::string> note(const std::string& reason, double now);
    // The summary of what is counted and not yet reported, if anything.
    std::optional<std::string> flush(double now);
    // The summary, once an interval has passed since the last line.
    std::optional<std::string> due(double now);
    long long total() const { return _total; }

private:
    double _interval;
    double _since = 0;
    std::optional<double> _lastReport;
    std::map<std::string, long long> _counts;
    std::set<std::string> _known; // reasons reported at once, up to kKnownReasons
    long long _total = 0;
};
