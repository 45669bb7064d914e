#pragma once
#include <functional>
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"

// GameSceneFactory: how the bridge builds the game screen when the host has formed a match.
// The game screen lives above core, so it registers its createScene here at start-up.
class GameSceneFactory {
public:
    using Factory = std::function<eng::RefPtr<eng::Scene>()>;

    // An empty factory unregisters.
    static void setFactory(Factory factory);
    // Null while no factory is registered or when it fails.
    static eng::RefPtr<eng::Scene> createGameScene();
};
