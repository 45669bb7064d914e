#pragma once
#include "gameplay/GameScene.h"

// Adds the versus game part to GamePartRegistry with the start popup it opens (once at
// start-up; again after a registry reset in tests).
void registerVersusParts(GameScene::PopupHook startPopup);
