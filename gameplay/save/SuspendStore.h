#pragma once
#include <memory>
#include <string>
#include "gameplay/GamePart.h"

// SuspendStore: the suspended stage and classic games in the writable directory
// ("tempstage.dat", "tempclassic.dat"): restores one when a game of its mode opens and writes it
// after every move the game survives. Files are replaced atomically; one of the wrong length,
// holding what no board can hold or a stage past the player's progress (above clear level + 1) is
// not restored (a new game starts and the next save replaces it). Stateless apart from the scene.
class SuspendStore : public GamePart {
public:
    // Null outside stage and classic mode.
    static std::unique_ptr<GamePart> create(GameScene& scene);

    bool startGame(GameScene& scene) override;
    void onMoveDone(GameScene& scene) override;

    // Tutorial levels are never written.
    static void saveStageTempData(GameScene& scene);
    static void saveClassicTempData(GameScene& scene);
    // True when a sound file was applied to the scene (nothing changes otherwise).
    static bool loadStageTempData(GameScene& scene);
    static bool loadClassicTempData(GameScene& scene);

    // For the screens that offer to resume or discard: the file of a game mode (stage or classic).
    static std::string tempDataPath(int gameMode);
    // True only for a file that would be restored.
    static bool hasTempData(int gameMode);
    static void removeTempData(int gameMode);
};
