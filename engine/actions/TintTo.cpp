/*
 * Blends a node's colour from the one read at the start to a fixed end colour, each channel on its
 * own.
 */
#include "engine/actions/TintTo.h"
#include <algorithm>
#include <cmath>
#include "engine/actions/Lerp.h"
#include "engine/nodes/Node.h"

namespace eng {

namespace {
uint8_t blendChannel(uint8_t a, uint8_t b, float t)
{
    // Rounds to the nearest whole value: 10 to 20 at 0.25 is 12.5, giving 13. The clamp keeps the
    // result within uint8_t if t goes outside 0 to 1.
    return static_cast<uint8_t>(std::lround(std::clamp(lerp(a, b, t), 0.0f, 255.0f)));
}
} // namespace

RefPtr<TintTo> TintTo::create(float duration, Color3B color) { return RefPtr<TintTo>(new TintTo(duration, color)); }

RefPtr<Action> TintTo::clone() const
{
    RefPtr<TintTo> a = create(_duration, _end);
    a->setTag(_tag);
    return a;
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getColor();
}

void TintTo::update(float progress)
{
    if (!_target) return;
    _target->setColor({blendChannel(_start.r, _end.r, progress), blendChannel(_start.g, _end.g, progress),
                       blendChannel(_start.b, _end.b, progress)});
}

} // namespace eng
