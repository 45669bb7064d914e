#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "gameplay/GamePart.h"
#include "gameplay/GameScene.h"

// TutorialGuide: the guided first step of the six tutorial stages (1, 4, 7, 13, 14, 15): the
// fixed first deal, the pulsing guide images, the touch restriction while the step is open and
// the tutorial popup in the tutorial layer, and whether the step is still open. The step ends on
// a drop, on the clear item, on the delete at (4, 4) and on the shuffle's deal. The guide
// sprites and the layer belong to the scene's tree; this part only points at them.
class TutorialGuide : public GamePart {
public:
    static constexpr int kLayerZ = 50;
    static constexpr uint8_t kGuideOpacity = 204;
    static constexpr float kPulseTime = 0.5f;
    static constexpr const char* kGuideName = "tutorialGuide";
    // The mark of a square to fill: a dashed glowing outline, unlike any block on the board.
    static constexpr const char* kPlaceImage = "res/block/guide.webp";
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
    // Guide images on squares that just got a piece go, and the open step ends.
    void onDrop(GameScene& scene, const tess::rules::DropResult& drop) override;
    // The shuffle lesson's deal puts the guided square into slot 0 and ends the step.
    void onDealDrawn(GameScene& scene, std::array<std::int32_t, 3>& ids) override;

    // The level's fixed pieces (with the guide of levels 1, 4 and 7); a plain deal elsewhere.
    void createTutorialBlock(GameScene& scene);
    // The guide of levels 1, 4, 7 and 14; nothing at the other levels. Level 14's marker is made once.
    void drawTutorialGuideBlock(GameScene& scene);

    int getLevel() const { return _level; }

    bool isTutorialStepDone() const { return _stepDone; }
    void setTutorialStepDone(bool done) { _stepDone = done; }
    // Armed by the shuffle item at the shuffle lesson: its next deal is the lesson's.
    void setShuffleTutorial(bool armed) { _shuffleArmed = armed; }
    bool isShuffleTutorial() const { return _shuffleArmed; }
    eng::Node* getTutorialLayer() const { return _layer; }
    // Ends the guided step: the step is done and its layer goes.
    void finishTutorialStep();

private:
    void showPopup(GameScene& scene, bool deletePage);
    void removePopup();

    int _level;
    // The fixed deal was made: a restored suspended game gets no guided step.
    bool _dealt = false;
    bool _stepDone = true;
    bool _shuffleArmed = false;
    eng::Node* _layer = nullptr;
};
