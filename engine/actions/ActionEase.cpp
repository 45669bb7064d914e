/*
 * Bends the progress of a timed action: update() sends each progress value through ease() and
 * hands the result to the inner action, which does the visible work. Start and stop are forwarded
 * to it too. The back and elastic curves go above 1 on the way, so the inner action must cope with
 * overshoot.
 */
#include "engine/actions/ActionEase.h"
#include <cmath>
#include <numbers>

namespace eng {

namespace {
// Pieces of one parabola, each shifted to its own low point. For t = 0.5 the second applies: 0.5 -
// 0.5455 = -0.0455, whose square times 7.5625 is 0.0156, plus 0.75 gives 0.766.
float bounceOut(float t)
{
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticOut(float t, float period)
{
    if (t <= 0 || t >= 1 || period <= 0) return t;
    // A quarter period of shift makes the sine -1 at t = 0, so the curve starts from 0.
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi_v<float> / period) + 1;
}

float backOut(float t)
{
    constexpr float kOvershoot = 1.70158f;
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

float inOut(float t, float rate)
{
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1 - 0.5f * std::pow(2 - t, rate);
}
} // namespace

float ActionEase::ease(Curve curve, float rate, float t)
{
    if (t >= 1) return 1;
    if (t <= 0) return 0;
    switch (curve) {
    case Curve::In: return std::pow(t, rate);
    case Curve::Out: return std::pow(t, 1 / rate);
    case Curve::InOut: return inOut(t, rate);
    case Curve::BackOut: return backOut(t);
    case Curve::ElasticOut: return elasticOut(t, rate);
    case Curve::BounceOut: return bounceOut(t);
    }
    return t;
}

// A rate of zero or less becomes 1, which keeps Curve::Out from dividing by zero.
ActionEase::ActionEase(ActionInterval* inner, Curve curve, float rate)
    : ActionInterval(inner->getDuration()), _inner(inner), _curve(curve), _rate(rate > 0 ? rate : 1)
{}

RefPtr<ActionEase> ActionEase::create(ActionInterval* inner, Curve curve, float rate)
{
    if (!inner) return nullptr;
    return RefPtr<ActionEase>(new ActionEase(inner, curve, rate));
}

RefPtr<Action> ActionEase::clone() const
{
    RefPtr<Action> innerCopy = _inner->clone();
    // The cast gives null for a copy that is no ActionInterval, and create() then returns null.
    RefPtr<ActionEase> a = create(dynamic_cast<ActionInterval*>(innerCopy.get()), _curve, _rate);
    if (a) a->setTag(_tag);
    return a;
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::update(float progress) { _inner->update(ease(_curve, _rate, progress)); }

void ActionEase::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

} // namespace eng
