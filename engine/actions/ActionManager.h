#pragma once
#include <vector>
#include "engine/actions/Action.h"

namespace eng {

class Node;

// ActionManager: steps every running action once per frame. Holds a count on each action and,
// during its step, on the target, so a callback that removes its own node is safe. Actions added
// during the update start on the next frame.
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool paused, dead;
    };
    void kill(Entry& e);
    void purgeDead();

    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    bool _updating = false;
};

} // namespace eng
