#pragma once
#include "engine/base/Ref.h"
#include "ui/VelLayer.h"

namespace eng {
class Scene;
}
class SpriteNumber;

// ShowcaseScene: the desktop program's first screen until the game's start-up exists: buttons
// with both press looks, a popup over the screen, digit numbers and a few running actions.
class ShowcaseScene : public VelLayer {
public:
    static eng::RefPtr<eng::Scene> createScene();
    bool init() override;
    void callback_btn(Button* button, TAG_BTN tag) override;

private:
    void addTitle();
    void addButtons();
    void addCounter();
    void addAnimatedBlocks();
    void openPopup();

    SpriteNumber* _counter = nullptr;
    int _taps = 0;
};
