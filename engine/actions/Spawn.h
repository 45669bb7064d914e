#pragma once
#include <vector>
#include "engine/actions/Action.h"

namespace eng {

// Spawn: runs its actions together; it ends when the longest one ends.
class Spawn : public Action {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<Action>> actions);
    template <class... A>
    static RefPtr<Spawn> create(A... actions) { return create(std::vector<RefPtr<Action>>{RefPtr<Action>(actions)...}); }

    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return _done; }
    void stop() override;
    float getDuration() const override;

private:
    std::vector<RefPtr<Action>> _actions;
    bool _done = false;
};

} // namespace eng
