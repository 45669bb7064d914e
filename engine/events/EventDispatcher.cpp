/*
 * Keeps registered listeners in one list and, for a new touch or a key event, takes a sorted
 * snapshot of the live ones from ordered() and offers the event down it. Listeners that claim a
 * touch are stored in _touches under its id, and the later phases of that touch go straight to
 * them without sorting again. Removal flags a listener at once, but purgeRemoved() takes it off
 * the list when no dispatch is under way. The scene root has to be the tree on show, since
 * scene-graph listeners outside it are offered no new touches or keys.
 */
#include "engine/events/EventDispatcher.h"
#include <algorithm>
#include <unordered_map>
#include "engine/nodes/Node.h"

namespace eng {

void EventDispatcher::add(EventListener* l)
{
    // A listener that is already registered keeps its entry and its order number, so adding it
    // twice does not get it served twice.
    if (!l || l->_registered) return;
    l->_registered = true;
    l->_removed = false;
    l->_order = ++_nextOrder;
    _listeners.emplace_back(l);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* l, Node* node)
{
    if (!l || !node) return;
    l->_node = node;
    l->_fixedPriority = 0;
    // On a node that is not running yet the listener starts paused and stays silent until
    // resumeEventListenersForTarget() is called for that node.
    l->_paused = !node->isRunning();
    add(l);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* l, int priority)
{
    // Zero is the scene graph's own rank.
    if (!l || priority == 0) return;
    l->_node = nullptr;
    l->_fixedPriority = priority;
    l->_paused = false;
    add(l);
}

void EventDispatcher::removeEventListener(EventListener* l)
{
    if (!l || !l->_registered) return;
    l->_removed = true;
    l->_registered = false;
    purgeRemoved();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node)
{
    // Fixed-priority listeners have a null _node, so a call with a real node leaves them alone.
    for (auto& l : _listeners)
        if (l->_node == node) {
            l->_removed = true;
            l->_registered = false;
        }
    purgeRemoved();
}

void EventDispatcher::removeAllEventListeners()
{
    for (auto& l : _listeners) {
        l->_removed = true;
        l->_registered = false;
    }
    purgeRemoved();
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node)
{
    for (auto& l : _listeners)
        if (l->_node == node) l->_paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node)
{
    for (auto& l : _listeners)
        if (l->_node == node) l->_paused = false;
}

void EventDispatcher::purgeRemoved()
{
    // _dispatching is a depth, not a flag: a handler may trigger another dispatch, and the sweep
    // waits for the outermost one to end. Until then flagged entries stay listed and are skipped
    // by their flags.
    if (_dispatching > 0) return;
    std::erase_if(_listeners, [](const RefPtr<EventListener>& l) { return l->_removed; });
}

size_t EventDispatcher::getListenerCount() const
{
    return static_cast<size_t>(
        std::count_if(_listeners.begin(), _listeners.end(), [](const auto& l) { return l->_registered; }));
}

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Kind kind) const
{
    // Numbers the nodes in the order they are drawn, so a higher index means nearer the top. With
    // no root the map stays empty and scene-graph listeners are left out below.
    std::unordered_map<const Node*, int> drawIndex;
    if (_root) {
        int index = 0;
        _root->walkInDrawOrder([&](Node* n) { drawIndex[n] = index++; });
    }
    std::vector<RefPtr<EventListener>> below, graph, above;
    for (const auto& l : _listeners) {
        if (l->_kind != kind || !live(*l)) continue;
        if (l->_fixedPriority < 0) {
            below.push_back(l);
        } else if (l->_fixedPriority > 0) {
            above.push_back(l);
        } else if (drawIndex.count(l->_node)) {
            graph.push_back(l);
        }
    }
    // Equal priorities are served in the order they were added, the reverse of the tie rule for
    // listeners on the same node.
    const auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        if (a->_fixedPriority != b->_fixedPriority) return a->_fixedPriority < b->_fixedPriority;
        return a->_order < b->_order;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);
    // Descending on all three keys. With A drawn at index 3 and B at 7, both at global z 0, B
    // comes first; give A a global z of 1 and A comes first. Two listeners on one node: the one
    // added later wins.
    std::stable_sort(graph.begin(), graph.end(), [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        const float za = a->_node->getGlobalZOrder(), zb = b->_node->getGlobalZOrder();
        if (za != zb) return za > zb;
        const int da = drawIndex.at(a->_node), db = drawIndex.at(b->_node);
        if (da != db) return da > db;
        return a->_order > b->_order;
    });
    below.insert(below.end(), graph.begin(), graph.end());
    below.insert(below.end(), above.begin(), above.end());
    return below;
}

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location)
{
    // A second start for an id still in progress cancels the old touch first, so its claimants get
    // an ending before the id is reused.
    if (_touches.count(id)) dispatchTouchCancelled(id, location);
    TouchState& state = _touches[id];
    state.touch = Touch{id, location, location, location};
    ++_dispatching;
    Event event;
    for (const auto& base : ordered(EventListener::Kind::TouchOneByOne)) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base.get());
        // Checked again although the snapshot held live listeners: an earlier handler in this loop
        // may have removed, paused or disabled this one.
        if (!live(*l) || !l->onTouchBegan) continue;
        if (!l->onTouchBegan(&state.touch, &event)) continue;
        state.claimed.emplace_back(l);
        if (l->isSwallowTouches() || event.isStopped()) break;
    }
    --_dispatching;
    purgeRemoved();
    // A touch nobody claimed is forgotten, so its later phases return early and isTouchActive()
    // says false.
    if (state.claimed.empty()) _touches.erase(id);
}

void EventDispatcher::dispatchTouchPhase(int id, Vec2 location, Phase phase)
{
    const auto it = _touches.find(id);
    if (it == _touches.end()) return;
    TouchState state = it->second; // a handler may start or end touches
    // Start at (10,10), then a move to (15,12): previousLocation becomes (10,10), location
    // (15,12), and startLocation stays (10,10).
    state.touch.previousLocation = state.touch.location;
    state.touch.location = location;
    if (phase == Phase::Moved) {
        // The stored touch is updated, or erased when it ends, before handlers run, so a handler
        // that asks about this id or starts it anew meets the current state.
        it->second.touch = state.touch;
    } else {
        _touches.erase(it);
    }
    ++_dispatching;
    Event event;
    for (const auto& l : state.claimed) {
        // Looser than live(): a claimant paused or disabled in mid-touch still gets its moves and
        // its ending; removal alone cuts it off.
        if (!l->_registered || l->_removed) continue;
        const auto& handler = phase == Phase::Moved   ? l->onTouchMoved
                              : phase == Phase::Ended ? l->onTouchEnded
                                                      : l->onTouchCancelled;
        if (handler) handler(&state.touch, &event);
        if (event.isStopped()) break;
    }
    --_dispatching;
    purgeRemoved();
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 location) { dispatchTouchPhase(id, location, Phase::Moved); }
void EventDispatcher::dispatchTouchEnded(int id, Vec2 location) { dispatchTouchPhase(id, location, Phase::Ended); }
void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location)
{
    dispatchTouchPhase(id, location, Phase::Cancelled);
}

void EventDispatcher::cancelAllTouches()
{
    // The ids are copied first because each cancel erases from _touches. If a handler ends another
    // touch meanwhile, the cancel for that id finds nothing and returns.
    std::vector<std::pair<int, Vec2>> active;
    for (const auto& [id, state] : _touches) active.emplace_back(id, state.touch.location);
    for (const auto& [id, location] : active) dispatchTouchCancelled(id, location);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    ++_dispatching;
    Event event;
    for (const auto& base : ordered(EventListener::Kind::Keyboard)) {
        auto* l = static_cast<EventListenerKeyboard*>(base.get());
        const auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!live(*l) || !handler) continue;
        handler(key, &event);
        if (event.isStopped()) break;
    }
    --_dispatching;
    purgeRemoved();
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) { dispatchKey(key, true); }
void EventDispatcher::dispatchKeyReleased(KeyCode key) { dispatchKey(key, false); }

} // namespace eng
