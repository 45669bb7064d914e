#pragma once
#include <cstdint>
#include <functional>
#include "engine/base/Ref.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace eng {

class Node;

// An event being dispatched; a listener may stop it from reaching the listeners after it.
class Event {
public:
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    bool _stopped = false;
};

// EventListener: base of the touch and key listeners. Owned by the dispatcher once added.
// A scene-graph listener belongs to a node and is served in draw order (top-most first);
// a fixed one has a priority (lower first; below zero before, above zero after the scene graph).
class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard };
    Kind getKind() const { return _kind; }
    Node* getNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool e) { _enabled = e; }

protected:
    explicit EventListener(Kind k) : _kind(k) {}

private:
    friend class EventDispatcher;
    Kind _kind;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    bool _removed = false;
    uint64_t _order = 0;
};

// Touches one at a time: a listener that returns true from onTouchBegan claims that touch and
// receives its moved / ended / cancelled; a swallowing listener hides a claimed touch from those below.
class EventListenerTouchOneByOne : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create()
    {
        return RefPtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
    }
    void setSwallowTouches(bool s) { _swallow = s; }
    bool isSwallowTouches() const { return _swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool _swallow = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create() { return RefPtr<EventListenerKeyboard>(new EventListenerKeyboard()); }
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

} // namespace eng
