#pragma once
#include <cstdint>
#include <map>
#include <vector>
#include "engine/events/EventListener.h"

namespace eng {

// EventDispatcher: routes touches and keys to listeners in priority order: fixed priorities below
// zero (lower first), then scene-graph listeners by draw order (highest global z-order, then
// top-most, first), then fixed priorities above zero. Holds a count on each listener. Listeners
// added during a dispatch join the next event; removed ones get nothing more at once.
class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(const Node* node);
    void resumeEventListenersForTarget(const Node* node);

    // The tree whose draw order ranks scene-graph listeners (the running scene).
    void setSceneRoot(Node* root) { _root = root; }
    Node* getSceneRoot() const { return _root; }

    void dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 location);
    void dispatchTouchCancelled(int id, Vec2 location);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);
    // Ends every touch in progress with a cancel (the app went to the background, say).
    void cancelAllTouches();

    size_t getListenerCount() const;
    bool isTouchActive(int id) const { return _touches.count(id) != 0; }

private:
    struct TouchState {
        Touch touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimed;
    };
    enum class Phase { Moved, Ended, Cancelled };

    void add(EventListener* listener);
    std::vector<RefPtr<EventListener>> ordered(EventListener::Kind kind) const;
    static bool live(const EventListener& l) { return l._registered && !l._removed && !l._paused && l._enabled; }
    void dispatchTouchPhase(int id, Vec2 location, Phase phase);
    void dispatchKey(KeyCode key, bool pressed);
    void purgeRemoved();

    std::vector<RefPtr<EventListener>> _listeners;
    std::map<int, TouchState> _touches;
    Node* _root = nullptr;
    uint64_t _nextOrder = 0;
    int _dispatching = 0;
};

} // namespace eng
