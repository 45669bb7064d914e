#pragma once
#include <cstdint>
#include "engine/actions/Action.h"

namespace eng {

// FadeTo: changes the target's own opacity from its value when started to the given one.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo(float duration, uint8_t end) : ActionInterval(duration), _end(end) {}

    uint8_t _start = 0, _end;
};

} // namespace eng
