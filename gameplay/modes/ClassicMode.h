#pragma once
#include <memory>
#include "gameplay/GamePart.h"
#include "ui/SpriteNumber.h"

namespace eng {
class Label;
}

// ClassicMode: the classic game's top bar (the player's gold with the coins collected, the score
// large, the best small under its label, following the score once it passes), a "new best" word
// the first time the score passes an earlier best, the piece level that rises with the score, and
// the coins put on dealt pieces. The score, coinScore and
// earnedCoins live in the scene (they are saved with it); the sprites in the scene's tree.
class ClassicMode : public GamePart {
public:
    // Null outside classic mode.
    static std::unique_ptr<GamePart> create(GameScene& scene);

    const char* screenName() const override { return "CLASSIC"; }
    // Reads the classic table for the current score and deals.
    bool startGame(GameScene& scene) override;
    void drawHud(GameScene& scene) override { drawClassicUI(scene); }
    void onDrop(GameScene& scene, const tess::rules::DropResult& drop) override;
    void onDeal(GameScene& scene) override { createClassicCoin(scene); }
    void onEarnedGold(GameScene& scene, bool withEffect) override;

    void drawClassicUI(GameScene& scene);
    void refreshClassicUI(GameScene& scene);
    void createClassicCoin(GameScene& scene);

    SpriteNumber* getScoreNumber() const { return _scoreNumber; }
    SpriteNumber* getCoinNumber() const { return _coinNumber; }
    SpriteNumber* getBestNumber() const { return _bestNumber; }
    eng::Label* getBestLabel() const { return _bestLabel; }
    static constexpr const char* kNewBestName = "newBest";

private:
    int shownGold() const;
    void refreshGold();

    SpriteNumber* _scoreNumber = nullptr;
    SpriteNumber* _coinNumber = nullptr;
    SpriteNumber* _bestNumber = nullptr;
    eng::Label* _bestLabel = nullptr;
    int _best = 0;
    bool _newBestShown = false;
    int _coinsShown = 0;
};
