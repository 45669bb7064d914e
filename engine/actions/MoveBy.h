#pragma once
#include "engine/actions/MoveTo.h"

namespace eng {

// MoveBy: moves the target by an offset from where it is when started.
class MoveBy : public MoveTo {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 offset);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;

private:
    MoveBy(float duration, Vec2 offset) : MoveTo(duration, Vec2()), _offset(offset) {}

    Vec2 _offset;
};

} // namespace eng
