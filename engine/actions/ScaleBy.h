#pragma once
#include "engine/actions/ScaleTo.h"

namespace eng {

// ScaleBy: multiplies the target's scale when started by the given factors.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor) { return create(duration, factor, factor); }
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, Vec2 factor) : ScaleTo(duration, Vec2()), _factor(factor) {}

    Vec2 _factor;
};

} // namespace eng
