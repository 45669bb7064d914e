#pragma once
#include "ui/ButtonLayer.h"

// VelLayer: base of every full screen. Routes touches to its buttons without swallowing touches
// it does not use, and listens only while fully on screen.
class VelLayer : public ButtonLayer {
public:
    VelLayer() : ButtonLayer(ButtonRouter::TieBreak::OwnParents) {}

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    const char* getDescription() const override { return "VelLayer"; }
};
