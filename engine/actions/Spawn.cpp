/*
 * Steps a list of actions side by side with the same time, and is done once all of them are.
 */
#include "engine/actions/Spawn.h"
#include <algorithm>

namespace eng {

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<Action>> actions) { return make<Spawn>(std::move(actions)); }

RefPtr<Action> Spawn::clone() const
{
    RefPtr<Spawn> s = create(cloneActions());
    s->setTag(_tag);
    return s;
}

void Spawn::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    // An empty list is done at once, so step hands back all its time.
    _done = _actions.empty();
    for (const auto& a : _actions) a->startWithTarget(target);
}

float Spawn::step(float dt)
{
    if (_done) return dt;
    // If members need 1 s and 1.5 s, a step of 2 s leaves 1 and 0.5, so 0.5 is returned.
    float leftover = dt;
    bool allDone = true;
    for (const auto& a : _actions) {
        if (a->isDone()) continue;
        // The member that finishes last leaves the least time over.
        leftover = std::min(leftover, a->step(dt));
        // A member's step may have stopped the whole group, so the rest must not be stepped.
        if (!_target) return 0;
        allDone = allDone && a->isDone();
    }
    _done = allDone;
    return _done ? leftover : 0;
}

void Spawn::stop()
{
    for (const auto& a : _actions)
        if (!a->isDone()) a->stop();
    Action::stop();
}

float Spawn::getDuration() const
{
    float d = 0;
    for (const auto& a : _actions) d = std::max(d, a->getDuration());
    return d;
}

} // namespace eng
