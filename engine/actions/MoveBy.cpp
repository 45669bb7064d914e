/*
 * Reuses the MoveTo blend by working out an end position at each start.
 */
#include "engine/actions/MoveBy.h"

namespace eng {

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 offset) { return RefPtr<MoveBy>(new MoveBy(duration, offset)); }

RefPtr<Action> MoveBy::clone() const
{
    RefPtr<MoveBy> a = create(_duration, _offset);
    a->setTag(_tag);
    return a;
}

void MoveBy::startWithTarget(Node* target)
{
    MoveTo::startWithTarget(target);
    // The base call must come first, as it reads _start. From (10, 20) an offset of (5, 0) ends at
    // (15, 20), and a second run at (20, 20).
    _end = _start + _offset;
}

} // namespace eng
