#pragma once
#include "engine/actions/Action.h"

namespace eng {

// ActionEase: runs an inner timed action along an easing curve of its progress (same duration).
// Holds one count on the inner action; clones clone it.
class ActionEase : public ActionInterval {
public:
    enum class Curve { In, Out, InOut, BackOut, ElasticOut, BounceOut };

    // rate: the power of In/Out/InOut, the period of ElasticOut, unused otherwise. Null without inner.
    static RefPtr<ActionEase> create(ActionInterval* inner, Curve curve, float rate = 2);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

    // The curve itself: 0 at 0, 1 at 1 (Back and Elastic overshoot in between).
    static float ease(Curve curve, float rate, float t);
    ActionInterval* getInnerAction() const { return _inner; }

private:
    ActionEase(ActionInterval* inner, Curve curve, float rate);

    RefPtr<ActionInterval> _inner;
    Curve _curve;
    float _rate;
};

inline RefPtr<ActionEase> easeIn(ActionInterval* a, float rate)
{
    return ActionEase::create(a, ActionEase::Curve::In, rate);
}
inline RefPtr<ActionEase> easeOut(ActionInterval* a, float rate)
{
    return ActionEase::create(a, ActionEase::Curve::Out, rate);
}
inline RefPtr<ActionEase> easeInOut(ActionInterval* a, float rate)
{
    return ActionEase::create(a, ActionEase::Curve::InOut, rate);
}
inline RefPtr<ActionEase> easeBackOut(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::BackOut); }
inline RefPtr<ActionEase> easeElasticOut(ActionInterval* a, float period = 0.3f)
{
    return ActionEase::create(a, ActionEase::Curve::ElasticOut, period);
}
inline RefPtr<ActionEase> easeBounceOut(ActionInterval* a)
{
    return ActionEase::create(a, ActionEase::Curve::BounceOut);
}

} // namespace eng
