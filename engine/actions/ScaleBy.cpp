/*
 * Reuses the ScaleTo blend by working out an end scale at each start.
 */
#include "engine/actions/ScaleBy.h"

namespace eng {

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY)
{
    return RefPtr<ScaleBy>(new ScaleBy(duration, Vec2(factorX, factorY)));
}

RefPtr<Action> ScaleBy::clone() const
{
    RefPtr<ScaleBy> a = create(_duration, _factor.x, _factor.y);
    a->setTag(_tag);
    return a;
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Needs the _start just read by the base. Scale (2, 3) with factors (1.5, 2) ends at (3, 6);
    // running again multiplies that result.
    _end = Vec2(_start.x * _factor.x, _start.y * _factor.y);
}

} // namespace eng
