#pragma once
#include <vector>
#include "engine/actions/ActionGroup.h"

namespace eng {

// Sequence: runs its actions one after the other; the time one leaves over starts the next.
class Sequence : public ActionGroup {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<Action>> actions);
    static RefPtr<Sequence> create(auto... actions) { return create(list(actions...)); }

    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;
    float getDuration() const override;

private:
    size_t _index = 0;
};

} // namespace eng
