#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "popups/ResultsVersusRetry.h"
#include "ui/VelPopup.h"

namespace eng {
class Node;
class Sprite;
} // namespace eng
class Button;
class GameScene;

// GameoverPopup: the results panel over the game screen when a game ends, in every mode: the
// outcome, the end-of-game reward, and the way on (menu, retry, next stage, paid continue,
// share, rewarded video, a look at the final board). Owns its two layers through the tree; the
// game screen is not owned and outlives the popup. Allocates only while a screen is drawn.
class GameoverPopup : public VelPopup {
public:
    enum Tag {
        TAG_BACK = 1,
        TAG_SHARE = 22,
        TAG_MENU = 46,
        TAG_NEXT = 47,
        TAG_RETRY = 48,
        TAG_CONTINUE = 50,
        TAG_VIEW = 52,
        TAG_REWARD_VIDEO = 85,
    };
    static constexpr int kLastStage = 1000;
    static constexpr int kColorCount = 8;

    static eng::RefPtr<GameoverPopup> create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    // Null: continue does nothing.
    void setGameScene(GameScene* scene) { _gameScene = scene; }
    // The colour arrays (8 entries, colour 1 first) are copied; null reads as all zero.
    void setMissionInfo(int type, int target, const int32_t* colorTargets, int progress, const int32_t* colorProgress);
    void setClassicInfo(int score, int coins);

    // Exactly one builds the screen; a second call of any of them does nothing (no second payout).
    void drawStage();
    void drawClassic();
    void drawMulti();

    void drawScoreMission(eng::Vec2 centre);
    void drawStoneMission(eng::Vec2 centre);
    void drawTileMission(eng::Vec2 centre);
    void drawColorMission(eng::Vec2 centre);
    int getColorMissionCount() const;
    static int getContinueGold();
    void drawContinue();

    void callback_btn(Button* button, TAG_BTN tag) override;

    // The rewarded-video button's image for a language code (English for codes not listed).
    static std::string rewardVideoImage(const std::string& language);

    eng::Node* getContentLayer() const { return _contentLayer; }
    eng::Node* getBoardViewLayer() const { return _boardViewLayer; }
    Button* getRetryButton() const { return _retry.getButton(); }
    bool isEnemyLeftShown() const { return _retry.isEnemyLeftShown(); }
    int getRewardCoins() const { return _rewardCoins; }

    const char* getDescription() const override { return "GameoverPopup"; }

private:
    bool beginDraw();
    void drawFrame();
    void drawRewardVideoButton();
    void drawResultBoard();
    void drawStageTitle();
    void drawStageCleared(int level);
    void drawStageFailed();
    void drawContinueButton();
    void drawMissionSummary(eng::Vec2 centre);
    void drawLivesMission(eng::Vec2 centre, const char* icon);
    void drawClassicScores();
    void drawMultiPlayers();
    eng::Sprite* addImage(const std::string& path, eng::Vec2 position, int zOrder = kContentZ);
    Button* addTagButton(const std::string& image, int tag, eng::Vec2 position);

    void toggleBoardView();
    void leaveToMenu();
    void retry();
    void nextStage();
    void buyContinue();
    void playRewardVideo(Button* button);
    void countNextStageAd();

    static constexpr int kContentZ = 10;

    eng::Node* _boardViewLayer = nullptr;
    eng::Node* _contentLayer = nullptr;
    GameScene* _gameScene = nullptr;
    ResultsVersusRetry _retry;
    int _missionType = 1;
    int _missionTarget = 0;
    std::array<int32_t, kColorCount> _colorTargets{};
    int _missionProgress = 0;
    std::array<int32_t, kColorCount> _colorProgress{};
    int _classicScore = 0;
    int _rewardCoins = 0;
    bool _drawn = false;
    // A screen change has started; further presses would start another.
    bool _leaving = false;
};
