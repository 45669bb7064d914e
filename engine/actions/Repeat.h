#pragma once
#include "engine/actions/Action.h"

namespace eng {

// Repeat: runs an action `times` times in a row; kForever (0) repeats without end.
// Leftover time of one round starts the next, so rounds do not drift.
class Repeat : public Action {
public:
    static constexpr unsigned kForever = 0;
    static RefPtr<Repeat> create(Action* inner, unsigned times);

    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return _done; }
    void stop() override;
    float getDuration() const override;
    Action* getInnerAction() const { return _inner; }

private:
    RefPtr<Action> _inner;
    unsigned _times = kForever;
    unsigned _round = 0;
    bool _done = false;
};

// RepeatForever: Repeat with no end.
class RepeatForever {
public:
    static RefPtr<Repeat> create(Action* inner) { return Repeat::create(inner, Repeat::kForever); }
};

} // namespace eng
