/*
 * Blends a node's x and y scale separately, from the values read at the start to fixed end values.
 */
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Lerp.h"
#include "engine/nodes/Node.h"

namespace eng {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return RefPtr<ScaleTo>(new ScaleTo(duration, Vec2(scaleX, scaleY)));
}

RefPtr<Action> ScaleTo::clone() const
{
    // Copies the end scale only; the clone reads its start scale when it is started itself.
    RefPtr<ScaleTo> a = create(_duration, _end.x, _end.y);
    a->setTag(_tag);
    return a;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _start = Vec2(target->getScaleX(), target->getScaleY());
}

void ScaleTo::update(float progress)
{
    if (!_target) return;
    const Vec2 s = lerp(_start, _end, progress);
    _target->setScale(s.x, s.y);
}

} // namespace eng
