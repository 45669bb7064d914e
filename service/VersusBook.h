#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>
#include "service/LogEntry.h"
#include "service/Matchmaker.h"
#include "service/Referee.h"

// VersusBook: the fold of the service's log: the matchmaker and a referee for every match. Each
// entry is applied in log order and says what the players are to be told (a match, a result).
// Every copy that folds the same log holds the same book. A copy that starts late reads the whole
// log for the matches, but folds tickets only after the last pairing it finds written, the one
// point where every copy knew that nobody was waiting. Ended matches are kept a while (a player
// cut off learns the result when it comes back), then forgotten, by the log's time.
class VersusBook {
public:
    static constexpr double kKeepEnded = Referee::kLongest;

    struct Notice {
        std::string to;
        ServiceNotice notice;
    };
    struct Applied {
        std::vector<Notice> notices;
        // A pairing this entry made: written to the log as the point later copies start from.
        std::optional<LogEntry> pairing;
    };

    explicit VersusBook(std::uint64_t ticketsAfter = 0) : _ticketsAfter(ticketsAfter) {}

    Applied apply(const LogEntry& e);

    // The player's latest match, ended or not; null when none is kept.
    const Referee* matchOf(const std::string& player) const;
    const Referee* find(const std::string& match) const;
    bool isWaiting(const std::string& player) const { return _matchmaker.isWaiting(player); }
    const std::map<std::string, Referee>& matches() const { return _matches; }
    // The match notice of one player of a match.
    static ServiceNotice matchedNotice(const Referee& r, const std::string& player);

private:
    Applied onTicket(const LogEntry& e);
    Applied open(Referee r, std::optional<LogEntry> pairing);
    Applied onEnd(const LogEntry& e);
    Applied onRematch(const LogEntry& e);
    Referee* findMutable(const std::string& match);
    void forget(double now);

    std::uint64_t _ticketsAfter;
    Matchmaker _matchmaker;
    std::map<std::string, Referee> _matches;
    std::unordered_map<std::string, std::string> _matchOf; // player -> latest match
    std::map<std::string, std::string> _rematched;         // match -> its rematch
    std::deque<std::string> _byAge;                        // matches, oldest first
};
