#include "app/FirstScreen.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SceneRoutes.h"
#include "gameplay/GameScene.h"
#include "gameplay/save/SuspendStore.h"
#include "menus/AppDelegate.h"
#include "menus/DevScene.h"
#include "menus/StageSelectUI.h"

namespace {

eng::RefPtr<eng::Scene> openStage(int stage)
{
    GameManager::getInstance()->setGameMode(GameScene::kModeStage);
    // A suspended game would restore its own stage over the one asked for.
    SuspendStore::removeTempData(GameScene::kModeStage);
    PlayerInfo::getInstance()->setLevel(stage);
    return GameScene::createScene();
}

// Leaves a suspended classic game in place, unlike openStage, so that it can be taken up again.
eng::RefPtr<eng::Scene> openClassic()
{
    GameManager::getInstance()->setGameMode(GameScene::kModeClassic);
    PlayerInfo::getInstance()->setLevel(0);
    return GameScene::createScene();
}

// The menu presses its versus button as soon as it shows; the day's reward waits for a later menu.
eng::RefPtr<eng::Scene> searchVersus()
{
    GameManager::getInstance()->setGameMode(GameScene::kModeMulti);
    StageSelectUI::searchVersusWhenShown();
    return SceneRoutes::createMenuScene();
}

} // namespace

eng::RefPtr<eng::Scene> createFirstScreen(FirstScreen which, int stage)
{
    switch (which) {
    case FirstScreen::StartUp: return AppDelegate::createFirstScene();
    case FirstScreen::Dev: return DevScene::createScene();
    case FirstScreen::Stage: return openStage(stage);
    case FirstScreen::Classic: return openClassic();
    case FirstScreen::Versus: return searchVersus();
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new one is left out.
    return AppDelegate::createFirstScene();
}
