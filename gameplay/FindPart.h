#pragma once
#include "gameplay/GameScene.h"

// The scene's part of type T, or null when the scene has none (the mode does not use it).
// For popups and tests that act on one part (the results popup's continue, the tutorial's items).
template <class T>
T* findPart(const GameScene& scene)
{
    for (const auto& part : scene.getParts())
        if (T* found = dynamic_cast<T*>(part.get())) return found;
    return nullptr;
}
