#pragma once
// Breaks the order on purpose: the service takes in a game screen.
#include "gameplay/GameScene.h"
