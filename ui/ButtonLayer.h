#pragma once
#include "engine/events/EventListener.h"
#include "engine/nodes/Scene.h"
#include "ui/ButtonRouter.h"
#include "ui/InputListeners.h"
#include "ui/TagButton.h"

// ButtonLayer: what screens (VelLayer) and popups (VelPopup) share: the buttons and the touches
// routed to them, the back key turned into callback_btn(nullptr, TAG_BTN::BACK), and the popup
// container (a child at z 100) that popups opened on it go into. Owns a count on each button.
// How touches are claimed and when the listeners are registered is each kind's own.
class ButtonLayer : public eng::Layer {
public:
    bool init() override;

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event) = 0;
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event) = 0;
    virtual void onKeyPressed(eng::KeyCode key, eng::Event* event);
    virtual void onKeyReleased(eng::KeyCode key, eng::Event* event);

    // The reaction to a button; the back key arrives with no button.
    virtual void callback_btn(Button* button, TAG_BTN tag);

    void addButton(Button* button) { _router.addButton(button); }
    void removeButton(Button* button) { _router.removeButton(button); }
    bool isTouchProcessing() const { return _router.isTouchProcessing(); }
    void cancelTouch() { _router.cancelTouch(); }
    // Popups opened here go into it, so they draw above the content.
    eng::Node* getPopupContainer() const { return _popupContainer; }

protected:
    explicit ButtonLayer(ButtonRouter::TieBreak tieBreak) : _router{tieBreak} {}

    ButtonRouter _router;
    InputListeners _listeners;

private:
    eng::Node* _popupContainer = nullptr;
};
