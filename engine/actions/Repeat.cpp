/*
 * Replays one inner action by restarting it after each finished round, carrying unused time along;
 * startWithTarget() must come before step(), since it resets the round count.
 */
#include "engine/actions/Repeat.h"

namespace eng {

RefPtr<Repeat> Repeat::create(Action* inner, unsigned times)
{
    if (!inner) return nullptr;
    RefPtr<Repeat> r(new Repeat());
    r->_inner = inner;
    r->_times = times;
    return r;
}

RefPtr<Action> Repeat::clone() const
{
    RefPtr<Repeat> r = create(_inner->clone(), _times);
    r->setTag(_tag);
    return r;
}

void Repeat::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _round = 0;
    _done = false;
    _inner->startWithTarget(target);
}

float Repeat::step(float dt)
{
    // With three rounds of 1 s, dt = 3.5 runs them all and returns 0.5; dt = 2.5 leaves the third
    // halfway and returns 0.
    while (!_done) {
        dt = _inner->step(dt);
        // The inner step may have ended this action; without a target it must not restart.
        if (!_target) return 0;
        if (!_inner->isDone()) return 0;
        ++_round;
        if (_times != kForever && _round >= _times) {
            _done = true;
            break;
        }
        _inner->startWithTarget(_target);
        // A round that takes no time runs once per frame, not endlessly within one.
        if (dt <= 0 || _inner->getDuration() <= 0) return 0;
    }
    return dt;
}

void Repeat::stop()
{
    if (!_done) _inner->stop();
    Action::stop();
}

float Repeat::getDuration() const
{
    return _times == kForever ? 1e30f : _inner->getDuration() * static_cast<float>(_times);
}

} // namespace eng
