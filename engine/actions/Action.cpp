/*
 * Drives timed and instant actions: startWithTarget resets the progress, then step calls update or
 * execute and reports unused time. An action can run again after another startWithTarget.
 */
#include "engine/actions/Action.h"
#include <algorithm>

namespace eng {

namespace {
// Summed float frame times fall a hair short of exact boundaries; treat that as reached.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

void Action::startWithTarget(Node* target) { _target = target; }

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _elapsed = 0;
    _firstStep = true;
    _done = false;
}

float ActionInterval::step(float dt)
{
    if (_done) return dt;
    if (_firstStep) {
        _firstStep = false;
        // Applies the starting state before time moves on, so even a zero-length action gets
        // update(0) and then update(1).
        update(0);
    }
    _elapsed += dt;
    if (_elapsed + kTimeEpsilon >= _duration) {
        // Clamped because the epsilon can end the action slightly early. A 1 s action at 0.9 s
        // given 0.3 s returns about 0.2 s.
        const double leftover = std::max(0.0, _elapsed - _duration);
        _elapsed = _duration;
        _done = true;
        // Passes exactly 1, so the end state carries no rounding error.
        update(1);
        return static_cast<float>(leftover);
    }
    // A zero duration has already finished above for any dt of 0 or more, so this does not divide
    // by zero.
    update(static_cast<float>(_elapsed / _duration));
    return 0;
}

void ActionInstant::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _done = false;
}

float ActionInstant::step(float dt)
{
    if (!_done) {
        _done = true;
        execute();
    }
    return dt;
}

} // namespace eng
