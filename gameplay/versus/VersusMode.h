#pragma once
#include <cstdint>
#include <memory>
#include "gameplay/GamePart.h"
#include "gameplay/GameScene.h"
#include "gameplay/versus/LinkOverlay.h"
#include "gameplay/versus/VersusHud.h"

// VersusMode: the game part of an online versus match: the 60 s clock, both lives, the attack
// sent for every drop and the opponent's records taken from GameManager's queue (one a frame),
// the end conditions and the result reported when the results popup opens. Against a referee
// (the game service) its clock follows the referee's, and only the referee's result ends the
// match. Owned by the game screen; its per-frame step is a timer of the screen, so the
// game-over sequence stops it.
class VersusMode : public GamePart {
public:
    static constexpr float kMatchTime = VersusHud::kFullTime;
    static constexpr float kWarningTime = 5.0f;
    static constexpr std::int32_t kStartLife = 300;
    static constexpr const char* kClockKey = "refreshMultiUI";

    // Null unless the game mode is versus.
    static std::unique_ptr<GamePart> create(GameScene& scene);
    // The versus part of a screen, or null.
    static VersusMode* find(const GameScene& scene);
    // Builds the start popup shown after the entering transition (it calls startMulti when done).
    static void setStartPopupHook(GameScene::PopupHook hook);

    const char* screenName() const override { return "MULTI"; }
    void drawHud(GameScene& scene) override { drawMultiUI(scene); }
    void onEnter(GameScene& scene) override;
    void onDrop(GameScene& scene, const tess::rules::DropResult& drop) override;
    // The attack flies from the line bonus to the opponent's life, with its sound.
    void onScoreEffect(GameScene& scene, eng::Vec2 position) override;
    void onGameOver(GameScene& scene) override;
    void onGameoverPopup(GameScene& scene) override;

    void drawMultiUI(GameScene& scene);
    // Starts the per-frame clock; a second call changes nothing.
    void startMulti(GameScene& scene);
    void refreshMultiUI(GameScene& scene, float dt);

    bool isRunning() const { return _running; }
    float getTimeLeft() const { return _timeLeft; }
    bool isWarningPlayed() const { return _warningPlayed; }
    std::int32_t getMyLife() const { return _myLife; }
    std::int32_t getEnemyLife() const { return _enemyLife; }
    const VersusHud& hud() const { return _hud; }
    const LinkOverlay& linkOverlay() const { return _linkOverlay; }

private:
    // The frame's end checks (time out, the host's result, the opponent's life); true when the
    // game ended.
    bool tickClock(GameScene& scene);
    bool checkFinished(GameScene& scene);
    bool checkEnemyLife(GameScene& scene);
    void takeQueuedAttack(GameScene& scene);
    void endGame(GameScene& scene);

    VersusHud _hud;
    LinkOverlay _linkOverlay;
    float _timeLeft = kMatchTime;
    bool _warningPlayed = false;
    bool _started = false;
    bool _running = false;
    std::int32_t _myLife = kStartLife;
    std::int32_t _enemyLife = kStartLife;
};
