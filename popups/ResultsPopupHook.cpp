#include "popups/ResultsPopupHook.h"
#include "core/GameManager.h"
#include "gameplay/GameScene.h"
#include "popups/ClassicResults.h"
#include "popups/GameoverPopup.h"
#include "popups/StageResults.h"
#include "popups/VersusResults.h"

namespace {

std::unique_ptr<ResultsByMode> resultsFor(GameScene& scene)
{
    const GameManager* manager = GameManager::getInstance();
    if (manager->isCorrectMode(GameScene::kModeStage)) {
        const tess::rules::Mission& mission = scene.mission();
        return std::make_unique<StageResults>(&scene, mission.missionType, mission.missionTarget,
                                              mission.colorTargets.data(), mission.missionProgress,
                                              mission.colorProgress.data());
    }
    if (manager->isCorrectMode(GameScene::kModeMulti)) return std::make_unique<VersusResults>();
    return std::make_unique<ClassicResults>(scene.getScore(), scene.getEarnedCoins());
}

} // namespace

eng::RefPtr<GameoverPopup> createResultsPopup(GameScene& scene)
{
    eng::RefPtr<GameoverPopup> popup = GameoverPopup::create(resultsFor(scene));
    if (popup) popup->drawResults();
    return popup;
}

void registerResultsPopup()
{
    GameScene::setResultsPopupHook([](GameScene& scene) { return eng::RefPtr<eng::Node>(createResultsPopup(scene)); });
}
