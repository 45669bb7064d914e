#pragma once
#include "engine/base/Ref.h"

class GameScene;
class GameoverPopup;

// The results popup for an ended game on `scene`, built for GameManager's mode: stage results
// with the scene's mission, versus results, or classic results with its score and coins.
// Null when the popup cannot be made.
eng::RefPtr<GameoverPopup> createResultsPopup(GameScene& scene);
// Makes the game screen open createResultsPopup when a game ends (once at start-up; again
// after a hook reset in tests).
void registerResultsPopup();
