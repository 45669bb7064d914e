/*
 * Registers the touch listener and takes both listeners out again, with _touch standing for the
 * pair.
 */
#include "ui/InputListeners.h"
#include "engine/director/Director.h"

bool InputListeners::unbind()
{
    if (!_touch) return false;
    // Without a director there is no dispatcher to tell; the references are still dropped.
    if (eng::Director::hasInstance()) {
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        dispatcher->removeEventListener(_touch);
        dispatcher->removeEventListener(_key);
    }
    _touch = nullptr;
    _key = nullptr;
    return true;
}

void InputListeners::registerTouch(eng::Node* owner)
{
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touch, owner);
}
