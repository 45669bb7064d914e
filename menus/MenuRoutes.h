#pragma once
#include <functional>
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

// MenuRoutes: how the menu panel opens the screens that live beside it (settings and
// game-service panels, daily attendance, the developer screen, which the level editor also goes
// back to). Start-up registers each builder; while one is missing its button only plays its
// sound. Process-wide; reset() for tests.
class MenuRoutes {
public:
    using PopupFactory = std::function<eng::RefPtr<eng::Node>()>;
    using SceneFactory = std::function<eng::RefPtr<eng::Scene>()>;

    // An empty factory unregisters.
    static void setSettingPopup(PopupFactory factory);
    static void setGooglePopup(PopupFactory factory);
    static void setAttendancePopup(PopupFactory factory);
    static void setDevScene(SceneFactory factory);
    static void reset();

    // Null while no builder is registered or when it builds nothing.
    static eng::RefPtr<eng::Node> createSettingPopup();
    static eng::RefPtr<eng::Node> createGooglePopup();
    static eng::RefPtr<eng::Node> createAttendancePopup();
    static eng::RefPtr<eng::Scene> createDevScene();
};
