#pragma once
#include <vector>
#include "engine/actions/Action.h"

namespace eng {

// ActionGroup: an action made of other actions (Sequence runs them in turn, Spawn together).
// Holds a count on each member; null members are left out.
class ActionGroup : public Action {
public:
    bool isDone() const override { return _done; }

protected:
    template <class... A>
    static std::vector<RefPtr<Action>> list(A... actions)
    {
        return {RefPtr<Action>(actions)...};
    }
    template <class Group>
    static RefPtr<Group> make(std::vector<RefPtr<Action>> actions);
    // A clone of each member, in order.
    std::vector<RefPtr<Action>> cloneActions() const;

    std::vector<RefPtr<Action>> _actions;
    bool _done = false;
};

template <class Group>
RefPtr<Group> ActionGroup::make(std::vector<RefPtr<Action>> actions)
{
    RefPtr<Group> group(new Group());
    for (auto& a : actions)
        if (a) group->_actions.push_back(std::move(a));
    return group;
}

} // namespace eng
