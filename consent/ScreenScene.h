#pragma once
#include "engine/base/Ref.h"
#include "engine/nodes/Scene.h"

// A new scene holding a screen's root, scaled by the screen scale; null for no root.
eng::RefPtr<eng::Scene> makeScreenScene(eng::Node* root);
