#pragma once
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

// ScaleTo: scales the target from its scale when started to the given x and y scale.
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    ScaleTo(float duration, Vec2 end) : ActionInterval(duration), _end(end) {}

    Vec2 _start, _end;
};

} // namespace eng
