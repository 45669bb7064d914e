/*
 * Keeps running actions in _entries and steps them in order. While update walks that list, new
 * actions wait in _pending and removed ones are only marked dead, so the list neither grows nor
 * shifts under the loop. Once the walk ends, dead entries are erased and the waiting ones join.
 * The queries and removals look at both lists, so a waiting action can already be found, paused or
 * removed.
 */
#include "engine/actions/ActionManager.h"
#include <algorithm>
#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"

namespace eng {

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    // Runs at once even during an update; only the stepping waits for the next frame.
    action->startWithTarget(target);
    Entry e{RefPtr<Action>(action), target, paused, false};
    (_updating ? _pending : _entries).push_back(std::move(e));
}

// Stops an action once and leaves its entry in place for purgeDead.
void ActionManager::kill(Entry& e)
{
    if (e.dead) return;
    // Set before stop(), so a removal made from inside stop() finds the entry dead and does not
    // stop it again.
    e.dead = true;
    e.action->stop();
}

void ActionManager::removeAction(Action* action)
{
    for (auto* list : {&_entries, &_pending})
        for (Entry& e : *list)
            if (e.action.get() == action) kill(e);
    // Erasing during an update would shift entries under its index, so update purges by itself
    // afterwards.
    if (!_updating) purgeDead();
}

// Removes only the first match, with _entries searched before _pending; others with the same tag
// keep running.
void ActionManager::removeActionByTag(int tag, const Node* target)
{
    for (auto* list : {&_entries, &_pending})
        for (Entry& e : *list)
            if (!e.dead && e.target == target && e.action->getTag() == tag) {
                kill(e);
                if (!_updating) purgeDead();
                // Must leave right after the purge, which may have erased elements that the loops
                // still refer to.
                return;
            }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    for (auto* list : {&_entries, &_pending})
        for (Entry& e : *list)
            if (e.target == target) kill(e);
    if (!_updating) purgeDead();
}

void ActionManager::removeAllActions()
{
    for (auto* list : {&_entries, &_pending})
        for (Entry& e : *list) kill(e);
    if (!_updating) purgeDead();
}

// The pointer is borrowed: retain it if it must outlive the action's removal.
Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (const auto* list : {&_entries, &_pending})
        for (const Entry& e : *list)
            if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    size_t n = 0;
    for (const auto* list : {&_entries, &_pending})
        n += static_cast<size_t>(std::count_if(list->begin(), list->end(),
                                               [target](const Entry& e) { return !e.dead && e.target == target; }));
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const
{
    size_t n = 0;
    for (const auto* list : {&_entries, &_pending})
        n += static_cast<size_t>(std::count_if(list->begin(), list->end(), [](const Entry& e) { return !e.dead; }));
    return n;
}

// Affects only the entries present now; an action added later follows the paused argument of
// addAction.
void ActionManager::pauseTarget(const Node* target)
{
    for (auto* list : {&_entries, &_pending})
        for (Entry& e : *list)
            if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    for (auto* list : {&_entries, &_pending})
        for (Entry& e : *list)
            if (e.target == target) e.paused = false;
}

void ActionManager::update(float dt)
{
    _updating = true;
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].dead || _entries[i].paused) continue;
        RefPtr<Action> action = _entries[i].action;
        // Entry holds the target as a bare pointer, so this count keeps the node alive if the step
        // drops its last other owner.
        RefPtr<Node> keepTarget(_entries[i].target);
        // The returned leftover time is dropped, as no later action here could use it.
        action->step(dt);
        // The step may have killed this entry (the callback stopped it); only finish live ones.
        if (!_entries[i].dead && action->isDone()) kill(_entries[i]);
    }
    // Cleared only after the loop, so removals made during it left their entries for the purge
    // below.
    _updating = false;
    purgeDead();
    // Appended after the loop, so these get their first step in the next update and not with this
    // dt.
    for (Entry& e : _pending)
        if (!e.dead) _entries.push_back(std::move(e));
    _pending.clear();
}

void ActionManager::purgeDead()
{
    std::erase_if(_entries, [](const Entry& e) { return e.dead; });
    std::erase_if(_pending, [](const Entry& e) { return e.dead; });
}

} // namespace eng
