/*
 * Reuses the RotateTo update, but sets the turn itself so that it is not shortened.
 */
#include "engine/actions/RotateBy.h"
#include "engine/nodes/Node.h"

namespace eng {

RefPtr<RotateBy> RotateBy::create(float duration, float degrees)
{
    return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}

RefPtr<Action> RotateBy::clone() const
{
    RefPtr<RotateBy> a = create(_duration, _delta);
    a->setTag(_tag);
    return a;
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target) return;
    _start = target->getRotation();
    // The full angle is kept: 720 makes two whole turns, where the short way round would be none.
    _turn = _delta;
    _end = _start + _delta;
}

} // namespace eng
