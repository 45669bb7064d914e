/*
 * Runs a list of actions in order, with one index marking the only one in progress. Each is
 * started only when the one before is done, so it sees the target as that one left it.
 */
#include "engine/actions/Sequence.h"

namespace eng {

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<Action>> actions) { return make<Sequence>(std::move(actions)); }

RefPtr<Action> Sequence::clone() const
{
    RefPtr<Sequence> s = create(cloneActions());
    s->setTag(_tag);
    return s;
}

void Sequence::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _index = 0;
    _done = _actions.empty();
    if (!_done) _actions[0]->startWithTarget(target);
}

float Sequence::step(float dt)
{
    while (!_done) {
        Action* current = _actions[_index];
        // With actions of 1 s and 2 s, a step of 1.5 s ends the first and gives 0.5 s to the
        // second.
        dt = current->step(dt);
        if (!_target) return 0; // stopped from inside a step (a callback stopped us)
        if (!current->isDone()) return 0;
        if (++_index == _actions.size()) {
            _done = true;
            break;
        }
        _actions[_index]->startWithTarget(_target);
    }
    return dt;
}

void Sequence::stop()
{
    // Later actions have not been started and earlier ones are done, so only the current one is
    // stopped.
    if (!_done && _index < _actions.size()) _actions[_index]->stop();
    Action::stop();
}

float Sequence::getDuration() const
{
    float d = 0;
    for (const auto& a : _actions) d += a->getDuration();
    return d;
}

} // namespace eng
