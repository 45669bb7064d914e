#pragma once
#include <functional>
#include <memory>
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "gameplay/GamePart.h"
#include "gameplay/GameScene.h"

// TutorialGuide: the guided first step of the six tutorial stages (1, 4, 7, 13, 14, 15): the
// fixed first deal, the pulsing guide images, the touch restriction while the step is open and
// the tutorial popup in the scene's tutorial layer. The step ends in the scene and the items
// (a drop, the clear item, the delete at (4, 4), the shuffle's deal). The guide sprites and the
// layer belong to the scene's tree; this part only points at the scene.
class TutorialGuide : public GamePart {
public:
    static constexpr int kLayerZ = 50;
    static constexpr uint8_t kGuideOpacity = 204;
    static constexpr float kPulseTime = 0.5f;
    static constexpr const char* kGuideName = "tutorialGuide";
    static constexpr const char* kPopupName = "tutorialPopup";
    static constexpr const char* kLayerName = "tutorialLayer";

    // Builds the popup shown in the tutorial layer; `deletePage` asks for the delete item's
    // second page (a popup opened again in level 14). Unset: the guide runs without a popup.
    using PopupHook = std::function<eng::RefPtr<eng::Node>(GameScene&, bool deletePage)>;
    static void setPopupHook(PopupHook hook);

    // Null unless the game is a stage game at a tutorial level.
    static std::unique_ptr<GamePart> create(GameScene& scene);

    explicit TutorialGuide(int level) : _level(level) {}

    // Loads the level and deals its fixed pieces (a suspended game restored first keeps its own).
    bool startGame(GameScene& scene) override;
    // Opens the guided step with its popup.
    void onEnter(GameScene& scene) override;
    bool interceptTouchBegan(GameScene& scene, eng::Vec2 position) override;
    // Shows the popup again once a touch took it away; never ends the touch itself.
    bool onTouchEnded(GameScene& scene, eng::Vec2 position) override;
    // Guide images on squares that just got a piece go.
    void onDrop(GameScene& scene, const tess::rules::DropResult& drop) override;

    // The level's fixed pieces (with the guide of levels 1, 4 and 7); a plain deal elsewhere.
    void createTutorialBlock(GameScene& scene);
    // The guide of levels 1, 4, 7 and 14; nothing at the other levels. Level 14's marker is made once.
    void drawTutorialGuideBlock(GameScene& scene);

    int getLevel() const { return _level; }

private:
    void showPopup(GameScene& scene, bool deletePage);
    void removePopup(GameScene& scene);

    int _level;
    // The fixed deal was made: a restored suspended game gets no guided step.
    bool _dealt = false;
};
