#include "gameplay/GameParts.h"

#include "gameplay/GamePartRegistry.h"
#include "gameplay/items/ItemController.h"
#include "gameplay/modes/ClassicMode.h"
#include "gameplay/modes/StageMode.h"
#include "gameplay/save/SuspendStore.h"
#include "gameplay/tutorial/TutorialGuide.h"

void registerGameParts()
{
    // A suspended game is restored before anything else would set up the board.
    GamePartRegistry::add(&SuspendStore::create);
    // Before the items: a touch's end shows the tutorial popup again before the delete marker
    // handles (and takes) it.
    GamePartRegistry::add(&TutorialGuide::create);
    // The mode's display comes before the item buttons.
    GamePartRegistry::add(&StageMode::create);
    GamePartRegistry::add(&ClassicMode::create);
    GamePartRegistry::add(&ItemController::create);
}
