#include "gameplay/GameParts.h"

#include "gameplay/GamePartRegistry.h"
#include "gameplay/feel/ClearCheer.h"
#include "gameplay/feel/DangerCue.h"
#include "gameplay/items/ItemController.h"
#include "gameplay/items/ItemRescue.h"
#include "gameplay/modes/ClassicMode.h"
#include "gameplay/modes/StageMode.h"
#include "gameplay/review/DealRecorder.h"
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
    // Before the items: it sees an item pressed while it asks, which the items then take.
    GamePartRegistry::add(&ItemRescue::create);
    GamePartRegistry::add(&ItemController::create);
    GamePartRegistry::add(&ClearCheer::create);
    GamePartRegistry::add(&DangerCue::create);
    // Last: a deal is recorded once the classic coins are on its pieces.
    GamePartRegistry::add(&DealRecorder::create);
}
