#pragma once
#include <array>
#include <cstdint>
#include "engine/base/Geometry.h"
#include "popups/ResultsByMode.h"

namespace eng {
class Node;
}
class GameScene;

// StageResults: a stage's results: cleared (its stars and score, share, next stage, the clear
// level raised) or failed
// (what the mission still lacked, the paid continue), and the interstitial pacing of the
// next-stage button. The game screen is not owned and outlives the popup.
class StageResults : public ResultsByMode {
public:
    static constexpr int kLastStage = 1000;
    static constexpr int kColorCount = 8;
    static constexpr int kMaxStars = 3;
    static constexpr const char* kStarImage = "res/ingame/1stage/clear_star.webp";
    static constexpr const char* kNoStarImage = "res/ingame/1stage/clear_star_empty.webp";

    // A clear earns three stars, one fewer for each continue bought in the game, at least one.
    static int starsFor(int continues);

    // Null scene: continue does nothing. The colour arrays (8 entries, colour 1 first) are
    // copied; null reads as all zero.
    StageResults(GameScene* scene, int type, int target, const int32_t* colorTargets, int progress,
                 const int32_t* colorProgress, int score = 0);

    void draw(GameoverPopup& popup) override;
    void onButton(GameoverPopup& popup, int tag) override;

    int getColorMissionCount() const;
    static int getContinueGold();

private:
    void drawTitle(GameoverPopup& popup) const;
    void drawCleared(GameoverPopup& popup, int level) const;
    void drawStars(eng::Node* clearImage) const;
    void drawScore(GameoverPopup& popup) const;
    void drawFailed(GameoverPopup& popup) const;
    void drawContinueButton(GameoverPopup& popup) const;
    void drawMissionSummary(eng::Node* content, eng::Vec2 centre) const;
    void drawScoreMission(eng::Node* content, eng::Vec2 centre) const;
    void drawLivesMission(eng::Node* content, eng::Vec2 centre, const char* icon) const;
    void drawColorMission(eng::Node* content, eng::Vec2 centre) const;
    static void nextStage(GameoverPopup& popup);
    static void countNextStageAd();
    void buyContinue(GameoverPopup& popup);

    GameScene* _gameScene;
    int _missionType;
    int _missionTarget;
    std::array<int32_t, kColorCount> _colorTargets{};
    int _missionProgress;
    std::array<int32_t, kColorCount> _colorProgress{};
    int _score;
};
