/*
 * Switches a node's visibility by where the progress falls within equal slices, one per blink, and
 * puts back the visibility saved at the start.
 */
#include "engine/actions/Blink.h"
#include <cmath>
#include "engine/nodes/Node.h"

namespace eng {

RefPtr<Blink> Blink::create(float duration, unsigned times) { return RefPtr<Blink>(new Blink(duration, times)); }

RefPtr<Action> Blink::clone() const
{
    RefPtr<Blink> a = create(_duration, _times);
    a->setTag(_tag);
    return a;
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) _originalVisible = target->isVisible();
}

void Blink::update(float progress)
{
    if (!_target) return;
    if (progress >= 1 || _times == 0) {
        _target->setVisible(_originalVisible);
        return;
    }
    const float slice = 1.0f / static_cast<float>(_times);
    // With 2 blinks a slice is 0.5: progress 0.1 is in the first half, so hidden, and 0.3 in the
    // second, so shown.
    _target->setVisible(std::fmod(progress, slice) >= slice / 2);
}

void Blink::stop()
{
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

} // namespace eng
