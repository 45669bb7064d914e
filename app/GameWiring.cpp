/*
 * Fills the hooks through which game code asks for parts and popups, and empties them again at the
 * end. The hooks are shared by the whole program, so wireGame has to run before the first scene is
 * built and unwireGame before the scenes and services go.
 */
#include "app/GameWiring.h"
#include "core/SceneRoutes.h"
#include "core/bridge/GameSceneFactory.h"
#include "core/bridge/Message.h"
#include "gameplay/GamePartRegistry.h"
#include "gameplay/GameParts.h"
#include "gameplay/GameScene.h"
#include "gameplay/items/ItemController.h"
#include "gameplay/tutorial/TutorialGuide.h"
#include "gameplay/versus/VersusParts.h"
#include "popups/MultiStartPopup.h"
#include "popups/PausePopup.h"
#include "popups/ResultsPopupHook.h"
#include "popups/ShopPopup.h"
#include "popups/TutorialPopup.h"

namespace {

eng::RefPtr<eng::Node> openItemShop(GameScene&)
{
    eng::RefPtr<ShopPopup> shop = ShopPopup::create();
    if (!shop) return nullptr;
    shop->setAdmob(MSG_AD_BANNER_SHOW);
    shop->showItemTab();
    return shop;
}

} // namespace

void wireGame()
{
    registerGameParts();
    registerVersusParts(&MultiStartPopup::createFor);
    GameScene::setPausePopupHook([](GameScene&) -> eng::RefPtr<eng::Node> { return PausePopup::create(); });
    registerResultsPopup();
    ItemController::setShopPopupHook(&openItemShop);
    TutorialGuide::setPopupHook(&TutorialPopup::createFor);
}

// DesktopApp::tearDown calls this even when set-up failed before wireGame, and again from the
// destructor after a normal run, so each step must tolerate hooks that are already empty.
void unwireGame()
{
    TutorialGuide::setPopupHook(nullptr);
    SceneRoutes::reset();
    GameSceneFactory::setFactory(nullptr);
    ItemController::setShopPopupHook(nullptr);
    GameScene::setPausePopupHook(nullptr);
    GameScene::setResultsPopupHook(nullptr);
    GamePartRegistry::reset();
}
