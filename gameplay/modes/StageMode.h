#pragma once
#include <array>
#include <memory>
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "gameplay/GamePart.h"
#include "gameplay/rules/Mission.h"
#include "ui/SpriteNumber.h"

// StageMode: the stage game's head-up display: the level number and the mission display of the
// four kinds (score progress / target, stones or tiles left, colours left), kept current after
// every drop and clearing pass; sets up the stage's board and says when its mission is done.
// The counting itself is the rules' Mission.
// The sprites belong to the scene's tree; this part only points at them.
class StageMode : public GamePart {
public:
    static constexpr int kShownColorMax = 4;
    // Tint of a mission part that is done.
    static constexpr eng::Color3B kDoneTint{90, 90, 90};

    // Null outside stage mode.
    static std::unique_ptr<GamePart> create(GameScene& scene);

    const char* screenName() const override { return "STAGE"; }
    // Loads the player's level from its file and deals.
    bool startGame(GameScene& scene) override;
    void drawHud(GameScene& scene) override;
    // The drop's score counts towards the mission, then the display follows.
    void onDrop(GameScene& scene, const tess::rules::DropResult& drop) override;
    bool isCleared(const GameScene& scene) const override;
    void onClear(GameScene& scene, const tess::rules::ClearResult& clear) override;

    void drawScoreUI(GameScene& scene);
    void drawStoneUI(GameScene& scene);
    void drawTileUI(GameScene& scene);
    void drawColorUI(GameScene& scene);
    void refreshScoreUI(GameScene& scene);
    void refreshStoneUI(GameScene& scene);
    void refreshTileUI(GameScene& scene) { refreshStoneUI(scene); }
    void refreshColorUI(GameScene& scene);

    SpriteNumber* getLevelNumber() const { return _levelNumber; }
    eng::Sprite* getMissionIcon() const { return _missionIcon; }
    SpriteNumber* getMissionNumber() const { return _missionNumber; }
    // The mission bar's fill; its x scale is the share of the mission done.
    eng::ProgressTimer* getMissionFill() const { return _fill; }
    // The share of the mission done, 0 to 1 (colours: all their targets together).
    static float missionDone(const tess::rules::Mission& mission);
    eng::Sprite* getColorIcon(int j) const { return _colorIcons[static_cast<size_t>(j)]; }
    SpriteNumber* getColorNumber(int j) const { return _colorNumbers[static_cast<size_t>(j)]; }
    int getColorShown() const { return _colorShown; }

private:
    void drawStageNumber(GameScene& scene);
    void drawTopBar(GameScene& scene);
    void drawLivesUI(GameScene& scene, const char* icon);
    void refreshMissionUI(GameScene& scene);
    void refreshFill(GameScene& scene);

    SpriteNumber* _levelNumber = nullptr;
    eng::Sprite* _missionIcon = nullptr;
    SpriteNumber* _missionNumber = nullptr;
    eng::ProgressTimer* _fill = nullptr;
    std::array<eng::Sprite*, kShownColorMax> _colorIcons{};
    std::array<SpriteNumber*, kShownColorMax> _colorNumbers{};
    int _colorShown = 0;
};
