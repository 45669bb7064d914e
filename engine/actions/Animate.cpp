/*
 * Turns the progress of a timed action into a frame index and hands that frame to a sprite.
 * startWithTarget must run first, since it finds the sprite and saves its frame; update then picks
 * an index, and show passes it on only when it changes.
 */
#include "engine/actions/Animate.h"
#include <algorithm>
#include <cmath>
#include "engine/nodes/Sprite.h"

namespace eng {

namespace {
// Frame boundaries land on exact multiples of the delay; float progress may fall a hair short.
constexpr double kBoundaryEpsilon = 1e-5;
} // namespace

// The duration is read once here, so later changes to the animation do not alter this action's
// length.
Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), _animation(animation) {}

RefPtr<Animate> Animate::create(Animation* animation)
{
    if (!animation) return nullptr;
    return RefPtr<Animate>(new Animate(animation));
}

RefPtr<Action> Animate::clone() const
{
    RefPtr<Animate> a = create(_animation);
    a->setTag(_tag);
    return a;
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    _original = _sprite ? _sprite->getSpriteFrame() : nullptr;
    _shown = -1;
}

void Animate::show(int index)
{
    if (index == _shown) return;
    _shown = index;
    _sprite->setSpriteFrame(_animation->getFrames()[static_cast<size_t>(index)].get());
}

void Animate::restoreOriginal()
{
    _sprite->setSpriteFrame(_original.get());
    _shown = -1;
}

void Animate::update(float progress)
{
    const auto& frames = _animation->getFrames();
    if (!_sprite || !_target || frames.empty()) return;
    if (progress >= 1 && _animation->getRestoreOriginalFrame()) {
        restoreOriginal();
        return;
    }
    // With 4 frames and 2 loops there are 8 units: progress 0.625 gives unit 5, so frame 1.
    // Progress 1 gives unit 8, cut to 7, so frame 3 stays instead of wrapping to 0.
    const double units = static_cast<double>(frames.size()) * std::max(1u, _animation->getLoops());
    const double unit = std::floor(std::clamp(static_cast<double>(progress), 0.0, 1.0) * units + kBoundaryEpsilon);
    const auto index = static_cast<size_t>(std::min(unit, units - 1)) % frames.size();
    show(static_cast<int>(index));
}

void Animate::stop()
{
    // Restores only when cut short; update does it at progress 1.
    if (_sprite && _target && !isDone() && _animation->getRestoreOriginalFrame()) restoreOriginal();
    _sprite = nullptr;
    ActionInterval::stop();
}

} // namespace eng
