#pragma once
#include <functional>
#include "engine/base/Ref.h"

namespace eng {
class Scene;
}

// Connects the layers that may not include each other: the game screen's parts and popups, the
// screens the bridge and the popups open. wireGame() once at start, unwireGame() before the end.
void wireGame(const std::function<eng::RefPtr<eng::Scene>()>& menuScene);
void unwireGame();
