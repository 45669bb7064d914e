#pragma once
#include "engine/actions/Action.h"

namespace eng {

// Blink: hides and shows the target `times` times over the duration (each blink hidden first, then
// shown); the target's visibility from the start comes back when it ends or is stopped.
class Blink : public ActionInterval {
public:
    static RefPtr<Blink> create(float duration, unsigned times);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Blink(float duration, unsigned times) : ActionInterval(duration), _times(times) {}

    unsigned _times;
    bool _originalVisible = true;
};

} // namespace eng
