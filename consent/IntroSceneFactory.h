#pragma once
#include <functional>
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"

// IntroSceneFactory: how the consent screens build the intro screen they continue to. The intro
// lives in the menus, beside consent, so start-up registers its createScene here.
class IntroSceneFactory {
public:
    using Factory = std::function<eng::RefPtr<eng::Scene>()>;

    // An empty factory unregisters.
    static void setFactory(Factory factory);
    // Null while no factory is registered or when it fails.
    static eng::RefPtr<eng::Scene> createIntroScene();
    // Replaces the running screen with the intro, no transition; false (and nothing changes)
    // when there is no intro to show.
    static bool replaceWithIntro();
};
