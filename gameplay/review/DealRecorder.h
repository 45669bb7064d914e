#pragma once
#include <memory>
#include "gameplay/GamePart.h"
#include "gameplay/rules/DealRecord.h"

// DealRecorder: keeps, for a stage or classic game, the board and tray at the last deal and the
// moves made since (from the resumed state on after a resume), so the results popup can ask
// whether there was a way out. Memory only: the suspend files do not change. Reports the settled
// states of the screen (a deal, the start of a touch, the end of a move, the game's end) to its
// DealRecord, which works out each move.
class DealRecorder : public GamePart {
public:
    // Null in versus games: the clock and the attacks make "what if" meaningless there.
    static std::unique_ptr<GamePart> create(GameScene& scene);

    void drawHud(GameScene& scene) override { sync(scene); }
    bool interceptTouchBegan(GameScene& scene, eng::Vec2) override
    {
        sync(scene);
        return false;
    }
    void onDeal(GameScene& scene) override;
    void onMoveDone(GameScene& scene) override { sync(scene); }
    void onGameOver(GameScene& scene) override { sync(scene); }

    const tess::rules::DealRecord& record() const { return _record; }

private:
    void sync(GameScene& scene);

    tess::rules::DealRecord _record;
};
