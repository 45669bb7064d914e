/*
 * Hands the start popup hook to VersusMode before adding that mode's factory to the registry.
 */
#include "gameplay/versus/VersusParts.h"
#include "gameplay/GamePartRegistry.h"
#include "gameplay/versus/VersusMode.h"

void registerVersusParts(GameScene::PopupHook startPopup)
{
    VersusMode::setStartPopupHook(std::move(startPopup));
    GamePartRegistry::add(&VersusMode::create);
}
