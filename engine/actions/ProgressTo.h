#pragma once
#include "engine/actions/ProgressFromTo.h"

namespace eng {

// ProgressTo: runs a ProgressTimer target's percentage from its value when started to another.
class ProgressTo : public ProgressFromTo {
public:
    static RefPtr<ProgressTo> create(float duration, float toPercent);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;

private:
    ProgressTo(float duration, float to) : ProgressFromTo(duration, 0, to) {}
};

} // namespace eng
