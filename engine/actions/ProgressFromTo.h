#pragma once
#include "engine/actions/Action.h"

namespace eng {

// ProgressFromTo: runs a ProgressTimer target's percentage from one value to another (other
// targets are left alone).
class ProgressFromTo : public ActionInterval {
public:
    static RefPtr<ProgressFromTo> create(float duration, float fromPercent, float toPercent);
    RefPtr<Action> clone() const override;
    void update(float progress) override;

protected:
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), _from(from), _to(to) {}

    float _from, _to;
};

} // namespace eng
