#include "popups/ResultsPopupHook.h"
#include "core/GameManager.h"
#include "gameplay/GameScene.h"
#include "popups/GameoverPopup.h"

eng::RefPtr<GameoverPopup> createResultsPopup(GameScene& scene)
{
    eng::RefPtr<GameoverPopup> popup = GameoverPopup::create();
    if (!popup) return nullptr;
    popup->setGameScene(&scene);
    const GameManager* manager = GameManager::getInstance();
    if (manager->isCorrectMode(GameScene::kModeStage)) {
        tess::rules::Mission& mission = scene.mission();
        popup->setMissionInfo(mission.missionType, mission.missionTarget, mission.colorTargets.data(),
                              mission.missionProgress, mission.colorProgress.data());
        popup->drawStage();
    } else if (manager->isCorrectMode(GameScene::kModeMulti)) {
        popup->drawMulti();
    } else {
        popup->setClassicInfo(scene.getScore(), scene.getEarnedCoins());
        popup->drawClassic();
    }
    return popup;
}

void registerResultsPopup()
{
    GameScene::setResultsPopupHook([](GameScene& scene) { return eng::RefPtr<eng::Node>(createResultsPopup(scene)); });
}
