#pragma once
#include <memory>
#include "gameplay/GamePart.h"

namespace eng {
class Node;
}

// DangerCue: a red frame pulsing around the board while a piece of the tray has few places left
// where it fits (or none), so the player sees the end coming whatever the count of free squares;
// it goes when a move makes room and at the game's end. The frame belongs to the scene's tree;
// this part only points at it.
class DangerCue : public GamePart {
public:
    static constexpr int kFewPlacements = 3;
    static constexpr const char* kName = "dangerCue";

    // The fewest anchors at which a piece still in the tray fits; -1 when the tray is empty.
    static int fewestPlacements(const GameScene& scene);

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
