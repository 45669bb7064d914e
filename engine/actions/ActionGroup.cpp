/*
 * Gives a cloned group members of its own, because an action carries its own progress and target;
 * make has already left out nulls.
 */
#include "engine/actions/ActionGroup.h"

namespace eng {

std::vector<RefPtr<Action>> ActionGroup::cloneActions() const
{
    std::vector<RefPtr<Action>> copies;
    for (const auto& a : _actions) copies.push_back(a->clone());
    return copies;
}

} // namespace eng
