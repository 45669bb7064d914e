#pragma once
#include "engine/actions/RotateTo.h"

namespace eng {

// RotateBy: turns the target by an angle (degrees, clockwise; any size) from its angle when started.
class RotateBy : public RotateTo {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;

private:
    RotateBy(float duration, float degrees) : RotateTo(duration, 0), _delta(degrees) {}

    float _delta;
};

} // namespace eng
