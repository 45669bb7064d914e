#include "ui/VelLayer.h"
#include "engine/director/Director.h"
#include "ui/PopupContainer.h"

bool VelLayer::init()
{
    if (!eng::Layer::init()) return false;
    _popupContainer = addPopupContainer(this);
    return true;
}

void VelLayer::onEnterTransitionDidFinish()
{
    if (!_listeners.isBound()) {
        _listeners.bind(this, false);
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(_listeners.getKey(), this);
    }
    eng::Layer::onEnterTransitionDidFinish();
}

void VelLayer::onExitTransitionDidStart()
{
    _listeners.unbind();
    eng::Layer::onExitTransitionDidStart();
}

bool VelLayer::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    return _router.touchBegan(touch->getLocation());
}

void VelLayer::onTouchMoved(eng::Touch* touch, eng::Event*) { _router.touchMoved(touch->getLocation()); }
void VelLayer::onTouchEnded(eng::Touch* touch, eng::Event*) { _router.touchEnded(touch->getLocation()); }
// A screen treats a cancelled touch as a lift: over the button, it fires.
void VelLayer::onTouchCancelled(eng::Touch* touch, eng::Event*) { _router.touchEnded(touch->getLocation()); }

void VelLayer::onKeyPressed(eng::KeyCode, eng::Event*) {}

void VelLayer::onKeyReleased(eng::KeyCode key, eng::Event* event)
{
    event->stopPropagation();
    if (key == eng::KeyCode::BACK) callback_btn(nullptr, TAG_BTN::BACK);
}

void VelLayer::callback_btn(Button*, TAG_BTN) {}
