#pragma once
#include "engine/base/Ref.h"

namespace eng {
class Scene;
}

// AppDelegate: what the engine calls when the app has launched, goes to the background and
// comes back. Launch configures the surface, loads the profile and texts, asks for the GDPR
// decision, registers the screen routes and opens the first screen. Holds no state.
class AppDelegate {
public:
    static constexpr float kDesignWidth = 720, kDesignHeight = 1280;
    static constexpr double kFrameInterval = 1.0 / 60;

    // The whole launch sequence, ending with the first screen running; false when none could
    // be built.
    bool applicationDidFinishLaunching();
    // The launch sequence up to the first screen, which is returned, not run (for a program
    // that runs the first scene itself).
    eng::RefPtr<eng::Scene> prepareFirstScene();
    // The same without building the first screen (for a program that opens another one).
    void prepareLaunch();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // Where the screens below the menus find the menu, more-games and intro screens.
    static void registerSceneRoutes();
    // Terms agreement, GDPR consent or intro, in that order of precedence.
    static eng::RefPtr<eng::Scene> createFirstScene();
};
