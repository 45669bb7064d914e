#include "popups/TutorialPopup.h"

#include <gtest/gtest.h>

#include "engine/nodes/ColorRect.h"
#include "gameplay/tutorial/TutorialFixture.h"

namespace {

class TutorialPopupTest : public TutorialFixture {
protected:
    // A fresh demonstration for the running screen's level, its clock at zero.
    TutorialPopup* openFresh()
    {
        eng::RefPtr<eng::Node> made = TutorialPopup::createFor(*game, false);
        auto* fresh = dynamic_cast<TutorialPopup*>(made.get());
        if (fresh) game->addChild(made, TutorialGuide::kLayerZ + 1);
        return fresh;
    }
    static void run(float seconds) { director()->mainLoop(seconds); }
    static void expectAt(const eng::Node* node, eng::Vec2 expected, const char* when)
    {
        EXPECT_NEAR(node->getPositionX(), expected.x, 0.01f) << when;
        EXPECT_NEAR(node->getPositionY(), expected.y, 0.01f) << when;
    }
    // One loop of a demonstration: 2.0 s from `from` to `to`, 2.0 s at `to`, then again.
    static void expectLoop(const eng::Node* mover, eng::Vec2 from, eng::Vec2 to)
    {
        const eng::Vec2 half = from + (to - from) * 0.5f;
        expectAt(mover, from, "at the start");
        run(1.0f);
        expectAt(mover, half, "after 1.0 s");
        run(1.0f);
        expectAt(mover, to, "after 2.0 s");
        run(1.9f);
        expectAt(mover, to, "after 3.9 s");
        run(1.1f);
        expectAt(mover, half, "after 5.0 s");
    }
};

TEST_F(TutorialPopupTest, PlacementDemonstrationsLoopATranslucentSquareToTheirSpot)
{
    struct Case {
        int level;
        eng::Vec2 target;
    };
    const Case cases[] = {{1, {113, 558}}, {4, {360, 558}}, {7, {360, 640}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_NE(startLevel(c.level), nullptr);
        TutorialPopup* demo = openFresh();
        ASSERT_NE(demo, nullptr);
        auto* piece = dynamic_cast<Block*>(demo->getMover());
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getShapeId(), TutorialPopup::kDemoShape);
        EXPECT_EQ(piece->getOpacity(), TutorialPopup::kPieceOpacity);
        EXPECT_EQ(piece->getLocalZOrder(), 10);
        EXPECT_FLOAT_EQ(piece->getScaleX(), 1.0f);
        const eng::Node* hand = piece->getChildren().back();
        EXPECT_EQ(hand->getAnchorPoint(), eng::Vec2(0.4f, 1.0f));
        EXPECT_EQ(hand->getPosition(), eng::Vec2());
        EXPECT_FALSE(demo->blocksBoard());
        expectLoop(piece, TutorialPopup::kPieceStart, c.target);
        closeGame();
    }
}

TEST_F(TutorialPopupTest, ItemDemonstrationsDimTheScreenAndBlinkTheirFreeItem)
{
    struct Case {
        int level;
        float x;
        int tag;
    };
    const Case cases[] = {{13, 180, 43}, {14, 360, 44}, {15, 540, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_NE(startLevel(c.level), nullptr);
        TutorialPopup* demo = openFresh();
        ASSERT_NE(demo, nullptr);
        EXPECT_TRUE(demo->blocksBoard());

        const eng::ColorRect* dimmer = nullptr;
        const eng::Node* glow = nullptr;
        for (const auto& child : demo->getChildren()) {
            if (auto* rect = dynamic_cast<const eng::ColorRect*>(child.get())) dimmer = rect;
            if (child->getLocalZOrder() == 5) glow = child;
        }
        ASSERT_NE(dimmer, nullptr);
        EXPECT_EQ(dimmer->getOpacity(), 204);
        EXPECT_EQ(dimmer->getContentSize(), eng::Size(720, 1280));
        EXPECT_EQ(dimmer->getPosition(), eng::Vec2(360, 640));

        const Button* button = demo->getItemButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTag(), c.tag);
        EXPECT_EQ(button->getPosition(), eng::Vec2(c.x, 955));
        EXPECT_EQ(button->getLocalZOrder(), 10);
        bool freeMark = false;
        for (const auto& child : button->getNormal()->getChildren())
            freeMark |= child->getPosition() == eng::Vec2(116 - 19, 23);
        EXPECT_TRUE(freeMark) << "the free mark where the stock badge would be";

        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->getPosition(), eng::Vec2(c.x, 955));
        const struct {
            float after;
            int opacity;
        } blink[] = {{0, 0}, {0.5f, 255}, {0.5f, 255}, {0.5f, 0}, {0.5f, 0}, {0.25f, 128}};
        for (const auto& b : blink) {
            run(b.after);
            EXPECT_NEAR(glow->getOpacity(), b.opacity, 1);
        }
        closeGame();
    }
}

TEST_F(TutorialPopupTest, DeleteItemOpensTheCrossPageThatLetsTouchesThrough)
{
    ASSERT_NE(startLevel(14), nullptr);
    TutorialPopup* demo = popup();
    ASSERT_NE(demo, nullptr);
    tap(eng::Vec2(360, 955));
    ASSERT_EQ(popup(), demo);
    EXPECT_EQ(demo->getStep(), 1);
    EXPECT_FALSE(demo->blocksBoard());
    EXPECT_EQ(demo->getItemButton(), nullptr);
    for (const auto& child : demo->getChildren())
        EXPECT_EQ(dynamic_cast<const eng::ColorRect*>(child.get()), nullptr) << "the dimmer went";
    EXPECT_NE(demo->getPopupContainer()->getParent(), nullptr);

    const eng::Node* cross = demo->getMover();
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->getLocalZOrder(), 20);
    expectLoop(cross, TutorialPopup::kCrossStart, TutorialPopup::kCrossTarget);

    // The board takes the touch now: the screen's own cross is picked up.
    down(eng::Vec2(360, 130));
    EXPECT_TRUE(items().deleteItem().isDraggingCross());
    up(eng::Vec2(360, 130));
}

TEST_F(TutorialPopupTest, BackKeyDoesNothingWhileTheDemonstrationShows)
{
    for (int level : {1, 13}) {
        SCOPED_TRACE(level);
        ASSERT_NE(startLevel(level), nullptr);
        ASSERT_NE(popup(), nullptr);
        director()->getEventDispatcher()->dispatchKeyReleased(eng::KeyCode::BACK);
        EXPECT_EQ(pauseOpened, 0);
        EXPECT_NE(popup(), nullptr);
        EXPECT_FALSE(guide().isTutorialStepDone());
        closeGame();
    }
    EXPECT_EQ(VelPopup::getPopupGravity(), 0) << "every closed popup gave its key rank back";
}

} // namespace
