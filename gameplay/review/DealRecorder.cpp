/*
 * Passes copies of the scene's board and tray to the record, through begin at a deal and through
 * sync at the other reported moments.
 */
#include "gameplay/review/DealRecorder.h"

#include "core/GameManager.h"
#include "gameplay/GameScene.h"

namespace {

// The scene needs a candidate object in every tray slot by now, as each is dereferenced at once.
tess::rules::Tray trayOf(const GameScene& scene)
{
    tess::rules::Tray tray;
    for (std::size_t slot = 0; slot < tray.candidates.size(); ++slot)
        tray[slot] = scene.getCandidate(static_cast<int>(slot))->piece();
    return tray;
}

} // namespace

std::unique_ptr<GamePart> DealRecorder::create(GameScene&)
{
    if (GameManager::getInstance()->isCorrectMode(GameScene::kModeMulti)) return nullptr;
    return std::make_unique<DealRecorder>();
}

void DealRecorder::onDeal(GameScene& scene) { _record.begin(scene.board(), trayOf(scene), true); }

void DealRecorder::sync(GameScene& scene) { _record.sync(scene.board(), trayOf(scene)); }
