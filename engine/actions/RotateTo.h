#pragma once
#include "engine/actions/Action.h"

namespace eng {

// RotateTo: turns the target to an angle (degrees, clockwise) the short way round; it ends on
// exactly that angle.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    RotateTo(float duration, float end) : ActionInterval(duration), _end(end) {}

    float _start = 0, _end, _turn = 0;
};

} // namespace eng
