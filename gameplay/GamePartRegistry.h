#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "gameplay/GamePart.h"

// GamePartRegistry: the factories of the game parts, asked in the order they were added each
// time a game screen is created; a factory returns null when its part does not apply (the game
// mode is another, say). Process-wide list of factories, filled at start-up; reset() for tests.
class GamePartRegistry {
public:
    using Factory = std::function<std::unique_ptr<GamePart>(GameScene&)>;

    static void add(Factory factory);
    static void reset();
    static std::vector<std::unique_ptr<GamePart>> createParts(GameScene& scene);
};
