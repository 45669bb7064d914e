/*
 * Passes the scene's board and tray to the record: a deal starts it afresh, while the other hooks
 * let it compare and catch up.
 */
#include "gameplay/review/DealRecorder.h"

#include "core/GameManager.h"
#include "gameplay/GameScene.h"

std::unique_ptr<GamePart> DealRecorder::create(GameScene&)
{
    if (GameManager::getInstance()->isCorrectMode(GameScene::kModeMulti)) return nullptr;
    return std::make_unique<DealRecorder>();
}

void DealRecorder::onDeal(GameScene& scene) { _record.begin(scene.board(), scene.tray().rulesTray(), true); }

void DealRecorder::sync(GameScene& scene) { _record.sync(scene.board(), scene.tray().rulesTray()); }
