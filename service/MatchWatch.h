#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include "host/desktop/net/WireRecord.h"
#include "service/LogEntry.h"
#include "service/VersusBook.h"

// MatchWatch: what this service copy sees of the live matches: each player's records in order,
// the life they leave the other, who is ready, who asked to play again and when each was last
// heard. From that it says what to write to the log: both ready (the clock starts), a life at
// 0, a leave, a concession, both asking to play again, a hold while a player is silent past the
// blip time and its end, a silence past the grace period, the time out. Every copy writes what
// it sees; the log keeps the first of each, and the book folds them all alike. Wall-clock
// seconds, the log's own time base.
class MatchWatch {
public:
    struct Times {
        double blip = 3.0;
        double grace = 10.0;
    };

    MatchWatch(Times times, double startedAt) : _times(times), _startedAt(startedAt) {}

    void open(const Referee& r, double now);
    // A well-formed record of one player of r's match, signed by that player. A heartbeat whose
    // number is not above the last one's is a replay: it does not make the player present.
    std::vector<LogEntry> record(const Referee& r, const std::string& player, const WireRecord& rec, double now);
    // Silences as of readTo (what the copy has read up to; now when it keeps up); judgeSilence
    // false: this copy is too far behind, so holds and silences wait.
    std::vector<LogEntry> tick(const VersusBook& book, double now, double readTo, bool judgeSilence = true);
    // Silent past the blip time, as this copy sees it.
    bool isSilent(const Referee& r, const std::string& player, double now) const;
    bool isWatched(const std::string& match) const { return _live.count(match) || _ended.count(match); }
    std::vector<std::string> liveMatches() const;

private:
    struct Seen {
        std::uint32_t nextSeq = 1;
        std::uint32_t lastBeat = 0;
        std::int32_t otherLife = 0; // what this player's attacks left of the other's life
        bool ready = false, rematch = false;
        double heard = 0;
    };
    struct Live {
        std::array<Seen, 2> side;
        bool held = false;
        std::uint32_t holds = 0;
        bool started = false, ended = false, rematched = false;
    };

    static LogEntry entry(LogEntry::Kind kind, const Referee& r, const std::string& player = {});
    static LogEntry end(const Referee& r, LogEntry::Reason reason, const std::string& player);
    // What one record says, if anything.
    void judge(Live& w, int i, const Referee& r, const WireRecord& rec, std::vector<LogEntry>& out);
    void watchSilence(Live& w, const Referee& r, double readTo, std::vector<LogEntry>& out);
    // This copy has heard enough to tell a silence from its own late start.
    bool hasListened(double now) const { return now - _startedAt > _times.grace; }

    Times _times;
    double _startedAt;
    std::unordered_map<std::string, Live> _live;  // by match
    std::unordered_map<std::string, Live> _ended; // matches kept for a rematch, by match
};
