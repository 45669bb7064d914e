#include "ui/VelPopup.h"
#include "engine/director/Director.h"

int VelPopup::_popupGravity = 0;

VelPopup::~VelPopup()
{
    // A popup destroyed without its exit still gives its key rank back.
    unbindListeners();
}

void VelPopup::onEnterTransitionDidFinish()
{
    if (!_listeners.isBound()) {
        _listeners.bind(this, true);
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithFixedPriority(_listeners.getKey(), --_popupGravity);
    }
    eng::Layer::onEnterTransitionDidFinish();
}

void VelPopup::onExitTransitionDidStart()
{
    unbindListeners();
    eng::Layer::onExitTransitionDidStart();
}

void VelPopup::unbindListeners()
{
    if (_listeners.unbind()) ++_popupGravity;
}

// A popup claims every touch, so nothing below it sees one.
bool VelPopup::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    _router.touchBegan(touch->getLocation());
    return true;
}

// The press survives a cancel: the held button is the next touch's first candidate.
void VelPopup::onTouchCancelled(eng::Touch*, eng::Event*) {}
