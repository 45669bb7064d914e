/*
 * Turns an ended game into a results popup: picks the results object for the current mode, hands
 * over the lost deal if there is one, and draws. Drawing can pay gold, and each new popup has its
 * own once-only guard, so createResultsPopup must run once per ended game.
 */
#include "popups/ResultsPopupHook.h"
#include "core/GameManager.h"
#include "gameplay/FindPart.h"
#include "gameplay/GameScene.h"
#include "gameplay/review/DealRecorder.h"
#include "gameplay/versus/VersusMode.h"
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
                                              mission.colorProgress.data(), scene.getScore());
    }
    if (manager->isCorrectMode(GameScene::kModeMulti)) {
        const VersusMode* versus = VersusMode::find(scene);
        // A scene without a versus mode counts as 0 lives on both sides.
        return std::make_unique<VersusResults>(versus ? versus->getMyLife() : 0, versus ? versus->getEnemyLife() : 0);
    }
    // Any mode that is neither stage nor versus gets the classic results.
    return std::make_unique<ClassicResults>(scene.getScore(), scene.getEarnedCoins());
}

} // namespace

eng::RefPtr<GameoverPopup> createResultsPopup(GameScene& scene)
{
    eng::RefPtr<GameoverPopup> popup = GameoverPopup::create(resultsFor(scene));
    if (!popup) return nullptr;
    // Only stage and classic games keep a record (versus has none); a won game needs no way out.
    const DealRecorder* recorder = findPart<DealRecorder>(scene);
    // A recorder whose record has not started has no deal to replay. The popup keeps its own copy
    // of the record.
    if (recorder && recorder->record().started() && !GameManager::getInstance()->isWin())
        popup->setLostDeal(recorder->record());
    popup->drawResults();
    return popup;
}

void registerResultsPopup()
{
    // The hook's type returns a plain node, hence the conversion.
    GameScene::setResultsPopupHook([](GameScene& scene) { return eng::RefPtr<eng::Node>(createResultsPopup(scene)); });
}
