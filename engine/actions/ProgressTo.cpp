/*
 * Reuses the ProgressFromTo blend, but replaces its start value with the timer's current
 * percentage.
 */
#include "engine/actions/ProgressTo.h"
#include "engine/nodes/ProgressTimer.h"

namespace eng {

RefPtr<ProgressTo> ProgressTo::create(float duration, float toPercent)
{
    return RefPtr<ProgressTo>(new ProgressTo(duration, toPercent));
}

RefPtr<Action> ProgressTo::clone() const
{
    RefPtr<ProgressTo> a = create(_duration, _to);
    a->setTag(_tag);
    return a;
}

void ProgressTo::startWithTarget(Node* target)
{
    ProgressFromTo::startWithTarget(target);
    // Overwrites the 0 given by the constructor, on each start, so a repeated run begins from
    // where the timer then stands.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) _from = timer->getPercentage();
}

} // namespace eng
