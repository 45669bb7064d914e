#pragma once
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

// MoveTo: moves the target from where it is when started to a position.
class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    MoveTo(float duration, Vec2 end) : ActionInterval(duration), _end(end) {}

    Vec2 _start, _end;
};

} // namespace eng
