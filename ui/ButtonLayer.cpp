/*
 * Sends moves and lifts to the router by location, and turns a released back key into
 * callback_btn().
 */
#include "ui/ButtonLayer.h"
#include "ui/PopupContainer.h"

bool ButtonLayer::init()
{
    if (!eng::Layer::init()) return false;
    _popupContainer = addPopupContainer(this);
    return true;
}

void ButtonLayer::onTouchMoved(eng::Touch* touch, eng::Event*) { _router.touchMoved(touch->getLocation()); }
void ButtonLayer::onTouchEnded(eng::Touch* touch, eng::Event*) { _router.touchEnded(touch->getLocation()); }

void ButtonLayer::onKeyPressed(eng::KeyCode, eng::Event*) {}

void ButtonLayer::onKeyReleased(eng::KeyCode key, eng::Event* event)
{
    // Runs for each key, not just BACK, so listeners ranked later get no release from here.
    event->stopPropagation();
    if (key == eng::KeyCode::BACK) callback_btn(nullptr, TAG_BTN::BACK);
}

void ButtonLayer::callback_btn(Button*, TAG_BTN) {}
