#pragma once
#include "engine/base/Ref.h"
#include "ui/VelLayer.h"

namespace eng {
class Label;
class Scene;
} // namespace eng

// DevScene: the developer screen: PLAY opens the main menu, MAP TOOL the level editor, and a
// label shows the writable directory where the editor keeps its level files. Not scaled; the
// back key does nothing. Built anew each time; the tree owns everything.
class DevScene : public VelLayer {
public:
    enum Tag { TAG_PLAY = 5, TAG_MAP_TOOL = 33 };

    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<DevScene> create();
    bool init() override;

    void callback_btn(Button* button, TAG_BTN tag) override;

    eng::Label* getPathLabel() const { return _pathLabel; }
    const char* getDescription() const override { return "DevScene"; }

private:
    eng::Label* _pathLabel = nullptr;
};
