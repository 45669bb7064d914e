#pragma once
#include <cstdint>
#include "engine/nodes/ProgressTimer.h"
#include "ui/SpriteNumber.h"

class GameScene;

// VersusHud: the versus display of the game screen: the clock frame with its radial gauge and
// seconds, both flags and names, the two lives under a "life" word and the versus mark; each hit
// the player takes pops its points beside the own life. The screen's tree owns the nodes (built once by
// build()); this keeps plain pointers to the ones that change.
class VersusHud {
public:
    static constexpr float kFullTime = 60.0f;
    static constexpr const char* kHitName = "versusHit";
    static constexpr float kHitTime = 0.8f;

    void build(GameScene& scene, std::int32_t myLife, std::int32_t enemyLife);

    // The gauge as a share of the full time and the whole seconds left (0 and below show 0).
    void showTime(float timeLeft);
    // A lower life than shown is a hit the player took: its points pop beside the number, which
    // jolts. The opponent's hits are shown by the attack flying to its number.
    void showMyLife(std::int32_t life);
    void showEnemyLife(std::int32_t life) { _enemyLifeNumber->setNum(life); }
    std::int32_t shownMyLife() const { return _myLifeNumber->getNum(); }
    std::int32_t shownEnemyLife() const { return _enemyLifeNumber->getNum(); }

    eng::ProgressTimer* getTimeGauge() const { return _timeGauge; }
    SpriteNumber* getTimeNumber() const { return _timeNumber; }
    SpriteNumber* getMyLifeNumber() const { return _myLifeNumber; }
    SpriteNumber* getEnemyLifeNumber() const { return _enemyLifeNumber; }

private:
    void buildClock(GameScene& scene);
    void buildPlayers(GameScene& scene, std::int32_t myLife, std::int32_t enemyLife);

    eng::ProgressTimer* _timeGauge = nullptr;
    SpriteNumber* _timeNumber = nullptr;
    SpriteNumber* _myLifeNumber = nullptr;
    SpriteNumber* _enemyLifeNumber = nullptr;
};
