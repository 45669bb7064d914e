/*
 * Checks which levels count as guided over a wide range, both ends included, and that the current
 * game is a tutorial only when the stage mode is on as well.
 */
#include "gameplay/modes/TutorialLevels.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "gameplay/GameScene.h"

namespace {

TEST(TutorialLevelsTest, OnlyTheSixGuidedStagesOfAStageGame)
{
    for (int level = -1; level <= 1001; ++level) {
        const bool guided = level == 1 || level == 4 || level == 7 || level == 13 || level == 14 || level == 15;
        EXPECT_EQ(isTutorialLevel(level), guided) << level;
    }
    PlayerInfo::getInstance()->setLevel(4);
    GameManager::getInstance()->setGameMode(GameScene::kModeStage);
    EXPECT_TRUE(isTutorial());
    GameManager::getInstance()->setGameMode(GameScene::kModeClassic);
    EXPECT_FALSE(isTutorial());
    // Both singletons outlive the test, so level and mode are put back for later ones.
    GameManager::reset();
    PlayerInfo::reset();
}

} // namespace
