/*
 * Binds the listeners once the enter transition has finished and drops them when the exit begins,
 * so transitions get no input.
 */
#include "ui/VelLayer.h"
#include "engine/director/Director.h"

void VelLayer::onEnterTransitionDidFinish()
{
    if (!_listeners.isBound()) {
        _listeners.bind(this, false);
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        // Open popups use negative fixed priorities, which are served before scene-graph ones, so
        // they get the back key first.
        dispatcher->addEventListenerWithSceneGraphPriority(_listeners.getKey(), this);
    }
    eng::Layer::onEnterTransitionDidFinish();
}

void VelLayer::onExitTransitionDidStart()
{
    _listeners.unbind();
    eng::Layer::onExitTransitionDidStart();
}

bool VelLayer::onTouchBegan(eng::Touch* touch, eng::Event*) { return _router.touchBegan(touch->getLocation()); }

// A screen treats a cancelled touch as a lift: over the button, it fires.
void VelLayer::onTouchCancelled(eng::Touch* touch, eng::Event*) { _router.touchEnded(touch->getLocation()); }
