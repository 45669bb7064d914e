/*
 * Checks how long the logo screen stays and where it leads. A test sets the play count, runs the
 * intro, steps frames, ends the fade and then looks at the running scene. The intro adds one to
 * the play count as it starts, and a result of 1 marks the first launch, which opens stage 1;
 * later launches open the main menu.
 */
#include "menus/IntroScene.h"
#include <gtest/gtest.h>
#include "menus/MenuFixture.h"

namespace {

class IntroSceneTest : public MenuFixture {
protected:
    void runIntro()
    {
        director()->replaceScene(IntroScene::createScene());
        step();
    }
    // Searches the scene's direct children, because the menu is a layer inside the scene and not
    // the scene itself.
    static bool isMainMenu(const eng::Node* scene)
    {
        for (const auto& child : scene->getChildren()) {
            if (dynamic_cast<const MainScene*>(child.get())) return true;
        }
        return false;
    }
};

TEST_F(IntroSceneTest, FirstLaunchGoesStraightToStageOne)
{
    runIntro();
    EXPECT_EQ(PlayerInfo::getInstance()->getPlayCount(), 1);
    EXPECT_EQ(host.withCode(MSG_SCREEN).at(0).texts[0], "INTRO");
    eng::Scene* intro = director()->getRunningScene();
    // Three seconds are 180 frames at 60 a second. runIntro has run one, so this reaches 171, and
    // the 12 below pass the mark at 183.
    step(170);
    EXPECT_EQ(director()->getRunningScene(), intro) << "the logo stays for three seconds";
    step(12);
    finishFade();
    EXPECT_TRUE(isGameScreen(director()->getRunningScene()));
    EXPECT_EQ(GameManager::getInstance()->getGameMode(), GameScene::kModeStage);
    EXPECT_EQ(PlayerInfo::getInstance()->getLevel(), 1);
    EXPECT_FALSE(CrossManager::getInstance()->isCrossCDNEnable());
}

TEST_F(IntroSceneTest, LaterLaunchesOpenTheMainMenu)
{
    PlayerInfo::getInstance()->setPlayCount(4);
    runIntro();
    EXPECT_EQ(PlayerInfo::getInstance()->getPlayCount(), 5);
    step(182);
    EXPECT_TRUE(CrossManager::getInstance()->isCrossCDNEnable()) << "only the very first launch turns them off";
    finishFade();
    EXPECT_TRUE(isMainMenu(director()->getRunningScene()));
}

// The first launch shows the logo whole; later a tap goes on at once, and only once.
TEST_F(IntroSceneTest, ATapSkipsTheLogoAfterTheFirstLaunch)
{
    runIntro();
    eng::Scene* intro = director()->getRunningScene();
    tapAt({360, 640});
    pressBack();
    step(60);
    EXPECT_EQ(director()->getRunningScene(), intro) << "not on the very first launch";

    PlayerInfo::getInstance()->setPlayCount(4);
    runIntro();
    intro = director()->getRunningScene();
    pressBack();
    step(6);
    EXPECT_EQ(director()->getRunningScene(), intro) << "the back key does not skip";
    tapAt({360, 640});
    step(3);
    tapAt({100, 100});
    finishFade();
    EXPECT_TRUE(isMainMenu(director()->getRunningScene())) << "well before three seconds";
    EXPECT_EQ(PlayerInfo::getInstance()->getPlayCount(), 5);
    const eng::Scene* menuScene = director()->getRunningScene();
    // 200 frames outlast the 180 of the logo timer, so a timer still running after the tap would
    // show here.
    step(200);
    EXPECT_EQ(director()->getRunningScene(), menuScene) << "the timer does not open a second menu";
}

} // namespace
