#pragma once
#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Node.h"

// InputListeners: the touch and key listener of one screen or popup while it is on screen, wired
// to the owner's handlers. Holds a count on both; unbind() (or destruction) takes them out of the
// dispatcher. The touch listener ranks by the owner's draw order; the owner registers the key
// listener itself, since screens and popups rank their keys differently.
class InputListeners {
public:
    InputListeners() = default;
    InputListeners(const InputListeners&) = delete;
    InputListeners& operator=(const InputListeners&) = delete;
    ~InputListeners() { unbind(); }

    // Wires both listeners to the owner and registers the touch listener.
    template <class Owner>
    void bind(Owner* owner, bool swallowTouches);
    // Unregisters and drops both listeners; false when none were bound.
    bool unbind();

    bool isBound() const { return static_cast<bool>(_touch); }
    eng::EventListenerTouchOneByOne* getTouch() const { return _touch; }
    eng::EventListenerKeyboard* getKey() const { return _key; }

private:
    void registerTouch(eng::Node* owner);
    template <class Owner, class Method>
    static auto forwardTo(Owner* owner, Method method);

    eng::RefPtr<eng::EventListenerTouchOneByOne> _touch;
    eng::RefPtr<eng::EventListenerKeyboard> _key;
};

// A handler that calls owner->*method, holding the owner for the call: a button callback may close it.
template <class Owner, class Method>
auto InputListeners::forwardTo(Owner* owner, Method method)
{
    return [owner, method](auto... args) {
        const eng::RefPtr<eng::Node> keep(owner);
        return (owner->*method)(args...);
    };
}

template <class Owner>
void InputListeners::bind(Owner* owner, bool swallowTouches)
{
    unbind();
    _touch = eng::EventListenerTouchOneByOne::create();
    _touch->setSwallowTouches(swallowTouches);
    _touch->onTouchBegan = forwardTo(owner, &Owner::onTouchBegan);
    _touch->onTouchMoved = forwardTo(owner, &Owner::onTouchMoved);
    _touch->onTouchEnded = forwardTo(owner, &Owner::onTouchEnded);
    _touch->onTouchCancelled = forwardTo(owner, &Owner::onTouchCancelled);
    _key = eng::EventListenerKeyboard::create();
    _key->onKeyPressed = forwardTo(owner, &Owner::onKeyPressed);
    _key->onKeyReleased = forwardTo(owner, &Owner::onKeyReleased);
    registerTouch(owner);
}
