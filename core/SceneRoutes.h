#pragma once
#include <functional>
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"

// SceneRoutes: how screens below the menus build the main menu and the more-games screen, which
// live in a layer above them. Start-up registers each builder; popups ask for a new scene.
// Process-wide table of two builders; reset() empties it for tests.
class SceneRoutes {
public:
    using Factory = std::function<eng::RefPtr<eng::Scene>()>;

    // An empty factory unregisters.
    static void setMenuScene(Factory factory);
    // The builder answers null while its screen has nothing to show (its feed not ready).
    static void setMoreScene(Factory factory);
    static void reset();

    // Null while no builder is registered or when it fails.
    static eng::RefPtr<eng::Scene> createMenuScene();
    static eng::RefPtr<eng::Scene> createMoreScene();
};
