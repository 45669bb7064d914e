#pragma once
#include <vector>
#include "engine/actions/ActionGroup.h"

namespace eng {

// Spawn: runs its actions together; it ends when the longest one ends.
class Spawn : public ActionGroup {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<Action>> actions);
    static RefPtr<Spawn> create(auto... actions) { return create(list(actions...)); }

    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float getDuration() const override;
};

} // namespace eng
