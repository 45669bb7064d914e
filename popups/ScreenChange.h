#pragma once
#include "engine/base/Ref.h"

namespace eng {
class Scene;
}

// The popups' screen changes: the running screen is replaced through the 0.4 s fade.
// False (nothing changes) when the new screen could not be built.
bool replaceWithFade(eng::RefPtr<eng::Scene> scene);
bool goToMenuScene();
bool goToNewGameScene();
