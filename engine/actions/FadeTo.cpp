/*
 * Blends a node's opacity from the value read at the start to a fixed end value.
 */
#include "engine/actions/FadeTo.h"
#include <algorithm>
#include <cmath>
#include "engine/actions/Lerp.h"
#include "engine/nodes/Node.h"

namespace eng {

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return RefPtr<FadeTo>(new FadeTo(duration, opacity)); }

RefPtr<Action> FadeTo::clone() const
{
    RefPtr<FadeTo> a = create(_duration, _end);
    a->setTag(_tag);
    return a;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getOpacity();
}

void FadeTo::update(float progress)
{
    if (!_target) return;
    const float value = lerp(_start, _end, progress);
    // The clamp comes before the cast because a value outside 0 to 255 would not fit uint8_t.
    // Rounding takes 0 to 255 at half way, 127.5, to 128.
    _target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

} // namespace eng
