/*
 * Works out a match's clock and result purely from the times passed in. start, hold and resume
 * only move a few stored times, and secondsLeft derives the remaining time from them on demand.
 * end relies on secondsLeft to judge a time out, then fixes the result and the moment the clock
 * stops.
 */
#include "service/Referee.h"
#include <algorithm>

using Reason = ServiceNotice::Reason;

Referee::Referee(std::string match, Side first, Side second, double created)
    : _match(std::move(match)), _first(std::move(first)), _second(std::move(second)), _created(created)
{}

const std::string& Referee::opponentOf(const std::string& player) const
{
    return player == _first.player ? _second.player : _first.player;
}

void Referee::start(double t)
{
    if (!_startAt && !_result) _startAt = t + kLead;
}

void Referee::hold(double t)
{
    // A hold during the countdown counts from the clock's start: with the start at 12.1, a hold at
    // 11 is stored as 12.1, so the countdown adds no held time.
    if (_startAt && !_heldSince && !_result) _heldSince = std::max(t, *_startAt);
}

void Referee::resume(double t)
{
    if (!_heldSince) return;
    _heldFor += std::max(0.0, t - *_heldSince);
    _heldSince.reset();
}

bool Referee::end(Reason reason, const std::string& player, double t)
{
    if (_result) return false;
    // A time out needs an empty clock or a match of age kLongest; the other reasons need a player
    // of this match.
    if (reason == Reason::Time ? secondsLeft(t) > 0 && t - _created < kLongest : !has(player)) return false;
    Result r;
    r.reason = reason;
    // A life at 0 names the winner; a leave, a silence and a concession name the other.
    if (reason == Reason::Life) r.winner = player;
    else if (reason != Reason::Time) r.winner = opponentOf(player);
    _result = r;
    _endedAt = t;
    resume(t);
    return true;
}

double Referee::secondsLeft(double t) const
{
    if (!_startAt) return kMatchTime;
    const double at = _result ? std::min(t, _endedAt) : t;
    // Started at 10 and held since 30, the clock at 40 has run 20 s and shows 40 left. The upper
    // clamp covers times before the start.
    const double held = _heldFor + (_heldSince ? std::max(0.0, at - *_heldSince) : 0);
    return std::clamp(kMatchTime - (at - *_startAt - held), 0.0, kMatchTime);
}

ServiceNotice::ClockState Referee::clockState(double t) const
{
    if (!_startAt || t < *_startAt) return ServiceNotice::ClockState::Before;
    return _heldSince ? ServiceNotice::ClockState::Held : ServiceNotice::ClockState::Running;
}

ServiceNotice Referee::resultFor(const std::string& player) const
{
    ServiceNotice n;
    n.type = ServiceNotice::Type::Result;
    n.match = _match;
    if (_result) {
        n.reason = _result->reason;
        n.outcome = _result->winner.empty()     ? ServiceNotice::Outcome::Draw
                    : _result->winner == player ? ServiceNotice::Outcome::Won
                                                : ServiceNotice::Outcome::Lost;
    }
    return n;
}
