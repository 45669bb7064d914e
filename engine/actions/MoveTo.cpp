/*
 * Blends a node's position in a straight line between the point read at the start and a fixed end.
 */
#include "engine/actions/MoveTo.h"
#include "engine/actions/Lerp.h"
#include "engine/nodes/Node.h"

namespace eng {

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) { return RefPtr<MoveTo>(new MoveTo(duration, position)); }

RefPtr<Action> MoveTo::clone() const
{
    // The start point is not copied; the clone reads its own from the target it is started on.
    RefPtr<MoveTo> a = create(_duration, _end);
    a->setTag(_tag);
    return a;
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getPosition();
}

void MoveTo::update(float progress)
{
    if (_target) _target->setPosition(lerp(_start, _end, progress));
}

} // namespace eng
