/*
 * Looks a level up in a bit mask, for stage games only.
 */
#include "gameplay/modes/TutorialLevels.h"

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "gameplay/GameScene.h"

namespace {

constexpr unsigned kTutorialMask = 0x7049; // bit n - 1 for level n
constexpr int kLastTutorialLevel = 15;

} // namespace

bool isTutorialLevel(int level)
{
    // The range test must come first, since level 0 would shift by -1. Level 4 tests bit 3.
    if (level < 1 || level > kLastTutorialLevel) return false;
    return (kTutorialMask >> (level - 1)) & 1u;
}

bool isTutorial()
{
    return GameManager::getInstance()->isCorrectMode(GameScene::kModeStage) &&
           isTutorialLevel(PlayerInfo::getInstance()->getLevel());
}
