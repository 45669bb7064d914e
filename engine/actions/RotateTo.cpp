/*
 * Turns a node from its angle at the start by a signed turn worked out once, then sets the end
 * angle itself.
 */
#include "engine/actions/RotateTo.h"
#include <cmath>
#include "engine/nodes/Node.h"

namespace eng {

RefPtr<RotateTo> RotateTo::create(float duration, float degrees)
{
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

RefPtr<Action> RotateTo::clone() const
{
    RefPtr<RotateTo> a = create(_duration, _end);
    a->setTag(_tag);
    return a;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target) return;
    _start = target->getRotation();
    // The remainder lies within -180 to 180: from 350 to 10 the difference of -340 becomes a turn
    // of 20.
    _turn = std::remainder(_end - _start, 360.0f);
}

void RotateTo::update(float progress)
{
    if (_target) _target->setRotation(progress >= 1 ? _end : _start + _turn * progress);
}

} // namespace eng
