#pragma once
#include "engine/events/EventListener.h"
#include "engine/nodes/Scene.h"
#include "ui/ButtonRouter.h"
#include "ui/InputListeners.h"
#include "ui/TagButton.h"

// VelPopup: base of every popup and slide-in panel. Routes touches to its buttons and swallows
// every touch; its key listener ranks before those of the popups opened earlier (_popupGravity),
// so the back key reaches the most recent popup only. Owns its popup container and button counts.
class VelPopup : public eng::Layer {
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

    // The popup's reaction to a button; the back key arrives with no button.
    virtual void callback_btn(Button* button, TAG_BTN tag);

    void addButton(Button* button) { _router.addButton(button); }
    void removeButton(Button* button) { _router.removeButton(button); }
    bool isTouchProcessing() const { return _router.isTouchProcessing(); }
    void cancelTouch() { _router.cancelTouch(); }
    eng::Node* getPopupContainer() const { return _popupContainer; }

    // The fixed key priority of the most recent open popup (0 with none open).
    static int getPopupGravity() { return _popupGravity; }
    // Test hook: forget popups a test left open.
    static void resetPopupGravity() { _popupGravity = 0; }

    const char* getDescription() const override { return "VelPopup"; }

protected:
    ~VelPopup() override;

    ButtonRouter _router{ButtonRouter::TieBreak::PopupContainer};

private:
    void unbindListeners();

    static int _popupGravity;
    eng::Node* _popupContainer = nullptr;
    InputListeners _listeners;
};
