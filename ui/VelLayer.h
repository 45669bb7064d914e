#pragma once
#include "engine/events/EventListener.h"
#include "engine/nodes/Scene.h"
#include "ui/ButtonRouter.h"
#include "ui/InputListeners.h"
#include "ui/TagButton.h"

// VelLayer: base of every full screen. Routes touches to its buttons (without swallowing touches
// it does not use) and turns the back key into callback_btn(nullptr, TAG_BTN::BACK). Listens only
// while fully on screen. Owns its popup container (a child at z 100) and a count on each button.
class VelLayer : public eng::Layer {
public:
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    virtual void onKeyPressed(eng::KeyCode key, eng::Event* event);
    virtual void onKeyReleased(eng::KeyCode key, eng::Event* event);

    // The screen's reaction to a button; the back key arrives with no button.
    virtual void callback_btn(Button* button, TAG_BTN tag);

    void addButton(Button* button) { _router.addButton(button); }
    void removeButton(Button* button) { _router.removeButton(button); }
    bool isTouchProcessing() const { return _router.isTouchProcessing(); }
    void cancelTouch() { _router.cancelTouch(); }
    // Popups opened on this screen go here, so they draw above its content.
    eng::Node* getPopupContainer() const { return _popupContainer; }

    const char* getDescription() const override { return "VelLayer"; }

protected:
    ButtonRouter _router{ButtonRouter::TieBreak::OwnParents};

private:
    eng::Node* _popupContainer = nullptr;
    InputListeners _listeners;
};
