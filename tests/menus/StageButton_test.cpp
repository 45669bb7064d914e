#include "menus/StageButton.h"
#include <gtest/gtest.h>
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "menus/MenuFixture.h"
#include "popups/ChoicePopup.h"
#include "support/SuspendFiles.h"

namespace {

class StageButtonTest : public MenuFixture {};

eng::RefPtr<StageButton> makeButton(int stage, int clearLevel)
{
    eng::RefPtr<StageButton> button = StageButton::create(stage, clearLevel);
    EXPECT_TRUE(button);
    return button;
}

// Every stage shows its number, a locked one dimmer and above its small lock, so a map scrolled
// far out still says where it is.
TEST_F(StageButtonTest, StateImageAndNumberFollowTheClearLevel)
{
    struct Case {
        int clearLevel, stage, state;
    };
    const Case cases[] = {
        {0, 1, StageButton::STATE_OPEN},          {0, 2, StageButton::STATE_LOCKED},
        {12, 1, StageButton::STATE_CLEARED},      {12, 12, StageButton::STATE_CLEARED},
        {12, 13, StageButton::STATE_OPEN},        {12, 14, StageButton::STATE_LOCKED},
        {1000, 1000, StageButton::STATE_CLEARED}, {3, 999, StageButton::STATE_LOCKED},
    };
    for (const Case& c : cases) {
        eng::RefPtr<StageButton> b = makeButton(c.stage, c.clearLevel);
        SCOPED_TRACE(testing::Message() << "clear " << c.clearLevel << " stage " << c.stage);
        const bool locked = c.state == StageButton::STATE_LOCKED;
        EXPECT_EQ(b->getStageButtonState(), c.state);
        EXPECT_EQ(b->getClearSprite()->isVisible(), c.state == StageButton::STATE_CLEARED);
        EXPECT_EQ(b->getOpenSprite()->isVisible(), c.state == StageButton::STATE_OPEN);
        EXPECT_EQ(b->getLockSprite()->isVisible(), locked);
        EXPECT_TRUE(b->getNumberHolder()->isVisible());
        ASSERT_NE(b->getNumberLabel(), nullptr);
        EXPECT_EQ(b->getNumberLabel()->getString(), std::to_string(c.stage));
        EXPECT_EQ(b->getNumberLabel()->getOpacity() < 255, locked);
        EXPECT_EQ(b->getNumberHolder()->getPositionY() > 0, locked) << "clear of the lock";
    }
}

TEST_F(StageButtonTest, NumbersOutsideTheMapHideTheButtonUntilAValidOneComes)
{
    eng::RefPtr<StageButton> b = makeButton(5, 3);
    b->setStageNum(1001);
    EXPECT_FALSE(b->isVisible());
    b->setStageNum(7);
    EXPECT_TRUE(b->isVisible());
    b->setStageNum(0);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->getStageNum(), 7) << "a number below 1 keeps the old one";
    // -3 hides the button while 7 stays stored, so the next call brings no new number. It must
    // still make the button visible.
    b->setStageNum(-3);
    b->setStageNum(7);
    EXPECT_TRUE(b->isVisible()) << "the same number shows the button again";
}

TEST_F(StageButtonTest, TheSameNumberKeepsItsLabelAndANewOneRebuildsIt)
{
    eng::RefPtr<StageButton> b = makeButton(16, 20);
    // The name marks this one label object. It survives only if the object is kept, since a newly
    // built label has an empty name.
    b->getNumberLabel()->setName("built for 16");
    b->setStageNum(16);
    EXPECT_EQ(b->getNumberLabel()->getName(), "built for 16");
    b->setStageNum(17);
    EXPECT_EQ(b->getNumberLabel()->getName(), "");
    EXPECT_EQ(b->getNumberLabel()->getString(), "17");
    // The label for 16 must have left the holder, or both numbers would be drawn there.
    EXPECT_EQ(b->getNumberHolder()->getChildrenCount(), 1u);
}

TEST_F(StageButtonTest, PathPieceShowsOnlyOnTheFirstStageOfALaterRow)
{
    eng::RefPtr<StageButton> b = makeButton(1, 0);
    b->createLine("res/main_menu/map_way1.webp");
    ASSERT_NE(b->getPathLine(), nullptr);
    EXPECT_EQ(b->getPathLine()->getContentSize(), eng::Size(36, 188));
    EXPECT_EQ(b->getPathLine()->getAnchorPoint(), eng::Vec2(0.5f, 1.0f));
    // A row has five stages, so it starts where (stage - 1) % 5 is 0, as for 6, 11 and 996. Stage
    // 1 fits too but has no row before it. One button runs through all cases, so 7 also proves
    // that the piece is hidden again after 6.
    const std::pair<int, bool> cases[] = {{1, false}, {5, false}, {6, true}, {7, false}, {11, true}, {996, true}};
    for (const auto& [stage, shown] : cases) {
        b->setStageNum(stage);
        EXPECT_EQ(b->getPathLine()->isVisible(), shown) << stage;
    }
}

TEST_F(StageButtonTest, PressedLookDimsOnlyTheClearedAndOpenImages)
{
    eng::RefPtr<StageButton> b = makeButton(3, 5);
    b->setButtonOpacity(130);
    EXPECT_EQ(b->getClearSprite()->getOpacity(), 130);
    EXPECT_EQ(b->getOpenSprite()->getOpacity(), 130);
    EXPECT_EQ(b->getLockSprite()->getOpacity(), 255);
    EXPECT_EQ(b->getNumberHolder()->getOpacity(), 255);
}

TEST_F(StageButtonTest, LockedStageIgnoresAClick)
{
    eng::RefPtr<StageButton> b = makeButton(2, 0);
    // A known mode is set first, so a click that wrongly started the stage would show as a change
    // to stage mode.
    GameManager::getInstance()->setGameMode(GameScene::kModeClassic);
    b->click();
    step();
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(GameManager::getInstance()->getGameMode(), GameScene::kModeClassic);
    finishFade();
    EXPECT_EQ(director()->getRunningScene(), sceneRoot.get());
}

TEST_F(StageButtonTest, OpenStageStartsItsGame)
{
    MainScene* m = openMenu(12);
    ASSERT_NE(m, nullptr);
    StageButton* thirteen = m->getStageButton(0, 2);
    ASSERT_EQ(thirteen->getStageNum(), 13);
    thirteen->click();
    EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BUTTON});
    EXPECT_EQ(GameManager::getInstance()->getGameMode(), GameScene::kModeStage);
    EXPECT_EQ(PlayerInfo::getInstance()->getLevel(), 13);
    finishFade();
    EXPECT_TRUE(isGameScreen(director()->getRunningScene()));
}

TEST_F(StageButtonTest, SavedStageGameAsksFirstAboveTheWholeMenu)
{
    // With this file present the same kind of click asks first, yet mode and level are already set
    // when the question appears.
    dir.write("data/tempstage.dat", resumableStageFile());
    MainScene* m = openMenu(12);
    ASSERT_NE(m, nullptr);
    m->getStageButton(0, 1)->click();
    EXPECT_EQ(GameManager::getInstance()->getGameMode(), GameScene::kModeStage);
    EXPECT_EQ(PlayerInfo::getInstance()->getLevel(), 12);
    eng::Scene* scene = director()->getRunningScene();
    ChoicePopup* choice = nullptr;
    // This question is a child of the scene itself, not of the panel's popup container, so the
    // search goes through the scene's children.
    for (const auto& child : scene->getChildren()) {
        if (auto* c = dynamic_cast<ChoicePopup*>(child.get())) choice = c;
    }
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->getKind(), CHOICE_RESUME_STAGE);
    EXPECT_GT(choice->getLocalZOrder(), panel->getLocalZOrder()) << "draws over the panel";
    finishFade();
    EXPECT_EQ(director()->getRunningScene(), scene) << "no game until the player answers";
}

} // namespace
