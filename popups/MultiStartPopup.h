#pragma once
#include "engine/nodes/Sprite.h"
#include "ui/VelPopup.h"

class GameScene;

// MultiStartPopup: the ready / go overlay over the board at the start of a versus match. Tells
// the host this side is ready, grows the ready image, shows go, then starts the game screen's
// clock and removes itself. Takes every touch meanwhile; the back key does nothing. The popup
// container owns it; the game screen is not owned.
class MultiStartPopup : public VelPopup {
public:
    static constexpr float kGrowTime = 1.0f;
    static constexpr float kReadyDelay = 1.1f;
    static constexpr float kGoTime = 1.0f;

    static eng::RefPtr<MultiStartPopup> create();
    // The popup for a versus game screen (VersusMode's start popup hook).
    static eng::RefPtr<eng::Node> createFor(GameScene& scene);

    bool init() override;
    void onEnter() override;
    void setGameScene(GameScene* scene) { _gameScene = scene; }

    void checkReady(float dt);
    void gameStart(float dt);

    bool isStarted() const { return _started; }
    eng::Sprite* getReadyImage() const { return _readyImage; }

    const char* getDescription() const override { return "MultiStartPopup"; }

private:
    GameScene* _gameScene = nullptr;
    bool _started = false;
    eng::Sprite* _readyImage = nullptr;
};
