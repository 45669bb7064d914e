#pragma once
#include <vector>
#include "engine/actions/Action.h"

namespace eng {

// Sequence: runs its actions one after the other; the time one leaves over starts the next.
class Sequence : public Action {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<Action>> actions);
    template <class... A>
    static RefPtr<Sequence> create(A... actions) { return create(std::vector<RefPtr<Action>>{RefPtr<Action>(actions)...}); }

    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return _done; }
    void stop() override;
    float getDuration() const override;

private:
    std::vector<RefPtr<Action>> _actions;
    size_t _index = 0;
    bool _done = false;
};

} // namespace eng
