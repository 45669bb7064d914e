/*
 * Blends a percentage between two fixed values and passes it to a ProgressTimer.
 */
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/Lerp.h"
#include "engine/nodes/ProgressTimer.h"

namespace eng {

RefPtr<ProgressFromTo> ProgressFromTo::create(float duration, float fromPercent, float toPercent)
{
    return RefPtr<ProgressFromTo>(new ProgressFromTo(duration, fromPercent, toPercent));
}

RefPtr<Action> ProgressFromTo::clone() const
{
    RefPtr<ProgressFromTo> a = create(_duration, _from, _to);
    a->setTag(_tag);
    return a;
}

void ProgressFromTo::update(float progress)
{
    // The cast gives null both for no target and for another kind of node, so one test covers
    // both. From 20 to 60, progress 0.5 sets 40.
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) timer->setPercentage(lerp(_from, _to, progress));
}

} // namespace eng
