#pragma once
#include "engine/actions/Action.h"
#include "engine/base/Color.h"

namespace eng {

// TintTo: changes the target's colour tint from its value when started to the given colour.
class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, Color3B color);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    TintTo(float duration, Color3B end) : ActionInterval(duration), _end(end) {}

    Color3B _start, _end;
};

} // namespace eng
