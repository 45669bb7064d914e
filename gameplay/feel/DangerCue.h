#pragma once
#include <memory>
#include "gameplay/GamePart.h"
#include "gameplay/rules/Board.h"

namespace eng {
class Node;
}

// DangerCue: a red frame pulsing around the board while few squares are free, so the player
// sees the end coming; it goes when a clear makes room and at the game's end. The frame
// belongs to the scene's tree; this part only points at it.
class DangerCue : public GamePart {
public:
    static constexpr int kFewSquares = 14;
    static constexpr const char* kName = "dangerCue";

    // Squares a piece could still take.
    static int freeSquares(const tess::rules::Board& board);

    static std::unique_ptr<GamePart> create(GameScene& scene);

    void onEnter(GameScene& scene) override { refresh(scene); }
    void onMoveDone(GameScene& scene) override { refresh(scene); }
    void onGameOver(GameScene& scene) override { show(scene, false); }
    bool isShown() const { return _frame != nullptr; }

private:
    void refresh(GameScene& scene);
    void show(GameScene& scene, bool on);

    eng::Node* _frame = nullptr;
};
