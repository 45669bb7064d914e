#pragma once
#include <optional>
#include <string>
#include "host/desktop/net/ServiceWire.h"

// Referee: one match as the service's log tells it: the two players, who moves first, the 60-s
// clock (started once both are ready, held while a link is lost) and the one result. Pure and
// deterministic: every service copy that folds the same entries holds the same referee. Times
// are the log's, in seconds.
class Referee {
public:
    static constexpr double kMatchTime = 60.0;
    // From both players ready to the clock running: the game's ready-and-go countdown.
    static constexpr double kLead = 2.1;
    // However long the holds, a match ends by this age: the log keeps longer than that.
    static constexpr double kLongest = 600.0;

    struct Side {
        std::string player;
        Ticket ticket;
    };
    struct Result {
        std::string winner; // empty for a draw
        ServiceNotice::Reason reason = ServiceNotice::Reason::Time;
    };

    Referee(std::string match, Side first, Side second, double created);

    const std::string& match() const { return _match; }
    // The one who moves first is sides()[0].
    const Side& side(int i) const { return i == 0 ? _first : _second; }
    bool has(const std::string& player) const { return player == _first.player || player == _second.player; }
    const std::string& opponentOf(const std::string& player) const;

    void start(double t);
    void hold(double t);
    void resume(double t);
    // The first end decides; later ones change nothing. An end by someone not in the match, or a
    // time out before the clock ran down, is no end. True when this one decided.
    bool end(ServiceNotice::Reason reason, const std::string& player, double t);

    bool isStarted() const { return _startAt.has_value(); }
    bool isHeld() const { return _heldSince.has_value(); }
    const std::optional<Result>& result() const { return _result; }
    double created() const { return _created; }
    // The clock at t: seconds left (the full time before the start), never below 0.
    double secondsLeft(double t) const;
    ServiceNotice::ClockState clockState(double t) const;
    // What the notice of the result says to one player.
    ServiceNotice resultFor(const std::string& player) const;

private:
    std::string _match;
    Side _first, _second;
    double _created;
    std::optional<double> _startAt;   // the clock runs from here
    std::optional<double> _heldSince; // while held
    double _heldFor = 0;              // held time before _heldSince
    std::optional<Result> _result;
    double _endedAt = 0;
};
