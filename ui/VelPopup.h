#pragma once
#include "ui/ButtonLayer.h"

// VelPopup: base of every popup and slide-in panel. Routes touches to its buttons and swallows
// every touch; its key listener ranks before those of the popups opened earlier (_popupGravity),
// so the back key reaches the most recent popup only.
class VelPopup : public ButtonLayer {
public:
    VelPopup() : ButtonLayer(ButtonRouter::TieBreak::PopupContainer) {}

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    // The fixed key priority of the most recent open popup (0 with none open).
    static int getPopupGravity() { return _popupGravity; }
    // Test hook: forget popups a test left open.
    static void resetPopupGravity() { _popupGravity = 0; }

    const char* getDescription() const override { return "VelPopup"; }

protected:
    ~VelPopup() override;

private:
    void unbindListeners();

    static int _popupGravity;
};
