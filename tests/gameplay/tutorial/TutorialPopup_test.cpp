/*
 * Checks the demonstration popup by itself: the looping piece or cross with its hand, the dimmed
 * item page with its blinking button, the instruction line, and how it treats touches and the back
 * key. Motion and blinking are checked by stepping the clock to chosen moments and comparing
 * positions or opacities. Those tests need a demonstration that has not yet run, so they add a
 * second one above the tutorial layer, while the tests of page changes use the popup that the
 * guide opened itself.
 */
#include "popups/TutorialPopup.h"

#include <gtest/gtest.h>
#include <algorithm>

#include "core/StringUtil.h"
#include "engine/nodes/ColorRect.h"
#include "engine/nodes/Label.h"
#include "gameplay/GameScene.h"
#include "gameplay/tutorial/TutorialFixture.h"

namespace {

// popup() searches only the tutorial layer, so it never returns a demonstration made by
// openFresh(), which is a child of the game screen.
class TutorialPopupTest : public TutorialFixture {
protected:
    // A fresh demonstration for the running screen's level, its clock at zero.
    TutorialPopup* openFresh()
    {
        eng::RefPtr<eng::Node> made = TutorialPopup::createFor(*game, false);
        // The popup is added only if it has the expected type; otherwise the caller gets null and
        // its assert stops the test. The screen holds the popup after this, so the returned
        // pointer must not be used after closeGame().
        auto* fresh = dynamic_cast<TutorialPopup*>(made.get());
        if (fresh) game->addChild(made, TutorialGuide::kLayerZ + 1);
        return fresh;
    }
    // The whole time passes as one step, not frame by frame, so a single call can jump over
    // several stages of an animation.
    static void run(float seconds) { director()->mainLoop(seconds); }
    static void expectAt(const eng::Node* node, eng::Vec2 expected, const char* when)
    {
        EXPECT_NEAR(node->getPositionX(), expected.x, 0.01f) << when;
        EXPECT_NEAR(node->getPositionY(), expected.y, 0.01f) << when;
    }
    // One loop of a demonstration: picked at `from` (the mover rises a lift off the still hand),
    // carried for 1.75 s with the hand a lift below it, left at `to` for 2.0 s, then again. The
    // hand ends where the finger lets go, so copying it drops the mover on `to`.
    static void expectLoop(const TutorialPopup& demo, eng::Vec2 from, eng::Vec2 to)
    {
        const eng::Node* mover = demo.getMover();
        const eng::Node* hand = demo.getHand();
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->getAnchorPoint(), eng::Vec2(0.4f, 1.0f));
        const eng::Vec2 lift(0, GameScene::kLift);
        // The middle of the carried path, which starts a lift above `from` because the mover has
        // already risen by then.
        const eng::Vec2 halfway = from + lift + (to - from - lift) * 0.5f;
        const struct {
            // Seconds since the previous row, not since the start. The rows fall at 0, 0.25,
            // 1.125, 2.0, 3.9 and 5.125 s. One loop lasts 0.25 + 1.75 + 2.0 = 4 s, so the last row
            // is 1.125 s into the second loop, the same point as the third row.
            float after;
            eng::Vec2 mover, hand;
            const char* when;
        } steps[] = {
            {0, from, from, "at the start"},
            {0.25f, from + lift, from, "picked"},
            {0.875f, halfway, halfway - lift, "halfway"},
            {0.875f, to, to - lift, "let go"},
            {1.9f, to, to - lift, "still there"},
            {0.1f + 0.25f + 0.875f, halfway, halfway - lift, "halfway again"},
        };
        for (const auto& step : steps) {
            // The last step crosses the end of the loop in one call, so the time left over has to
            // carry into the next round for the positions to match.
            run(step.after);
            expectAt(mover, step.mover, step.when);
            expectAt(hand, step.hand, step.when);
        }
    }
};

TEST_F(TutorialPopupTest, PlacementDemonstrationsLoopATranslucentSquareToTheirSpot)
{
    struct Case {
        int level;
        eng::Vec2 target;
    };
    // The targets are the centres of the guided 2 x 2 squares. Level 7 guides the same columns as
    // level 4 but one row higher, so its target lies 82 further up.
    const Case cases[] = {{1, {113, 558}}, {4, {360, 558}}, {7, {360, 640}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_NE(startLevel(c.level), nullptr);
        TutorialPopup* demo = openFresh();
        ASSERT_NE(demo, nullptr);
        // In the placing lessons the mover is a real tray block, so its shape and scale can be
        // checked as well as its path.
        auto* piece = dynamic_cast<Block*>(demo->getMover());
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getShapeId(), TutorialPopup::kDemoShape);
        EXPECT_EQ(piece->getOpacity(), TutorialPopup::kPieceOpacity);
        EXPECT_EQ(piece->getLocalZOrder(), 10);
        EXPECT_FLOAT_EQ(piece->getScaleX(), 1.0f);
        // The player has to drag the real piece while this shows, so the popup must let touches
        // reach the board.
        EXPECT_FALSE(demo->blocksBoard());
        expectLoop(*demo, TutorialPopup::kPieceStart, c.target);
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
    // The x and the tag of the button that each lesson offers: the three items stand 180 apart in
    // one row at y = 955.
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
            auto* rect = dynamic_cast<const eng::ColorRect*>(child.get());
            // The instruction band is left out by its name so that it cannot be taken for the
            // dimmer.
            if (rect && child->getName() != TutorialPopup::kInstructionName) dimmer = rect;
            // The glow is recognised by its drawing order of 5, which puts it below the button at
            // 10.
            if (child->getLocalZOrder() == 5) glow = child;
        }
        ASSERT_NE(dimmer, nullptr);
        EXPECT_EQ(dimmer->getOpacity(), 204);
        EXPECT_EQ(dimmer->getContentSize(), eng::Size(720, 1280));
        // The position is the middle of the 720 x 1280 screen, so the dimmer covers all of it.
        EXPECT_EQ(dimmer->getPosition(), eng::Vec2(360, 640));

        const Button* button = demo->getItemButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTag(), c.tag);
        EXPECT_EQ(button->getPosition(), eng::Vec2(c.x, 955));
        EXPECT_EQ(button->getLocalZOrder(), 10);
        // The mark is found by its place on the button's normal image: 19 in from the right edge
        // of the 116 wide art, so x = 97, and 23 up.
        bool freeMark = false;
        for (const auto& child : button->getNormal()->getChildren())
            freeMark |= child->getPosition() == eng::Vec2(116 - 19, 23);
        EXPECT_TRUE(freeMark) << "the free mark where the stock badge would be";

        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->getPosition(), eng::Vec2(c.x, 955));
        // The times add up to 0, 0.5, 1.0, 1.5, 2.0 and 2.25 s: half a second each to fade in,
        // stay lit, fade out and stay dark. At 2.25 s the second fade-in is half done, 127.5 of
        // 255, which the tolerance of 1 allows for.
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
    // The guide's own popup is used because the tap has to go through the real touch path. The
    // same address afterwards shows that the popup turned its page and was not replaced.
    TutorialPopup* demo = popup();
    ASSERT_NE(demo, nullptr);
    tap(eng::Vec2(360, 955));
    ASSERT_EQ(popup(), demo);
    EXPECT_EQ(demo->getStep(), 1);
    EXPECT_FALSE(demo->blocksBoard());
    EXPECT_EQ(demo->getItemButton(), nullptr);
    for (const auto& child : demo->getChildren()) {
        if (child->getName() != TutorialPopup::kInstructionName) {
            EXPECT_EQ(dynamic_cast<const eng::ColorRect*>(child.get()), nullptr) << "the dimmer went";
        }
    }
    // Taking the dimmer away must not detach the popup's container, which still has to be part of
    // the screen.
    EXPECT_NE(demo->getPopupContainer()->getParent(), nullptr);

    const eng::Node* cross = demo->getMover();
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->getLocalZOrder(), 20);
    // No time is advanced between the tap and this call, since the first row of the loop expects
    // the cross at its start after zero seconds.
    expectLoop(*demo, TutorialPopup::kCrossStart, TutorialPopup::kCrossTarget);

    // The board takes the touch now: the screen's own cross is picked up.
    down(eng::Vec2(360, 130));
    EXPECT_TRUE(items().deleteItem().isDraggingCross());
    up(eng::Vec2(360, 130));
}

// Each lesson and the cross page read their line from the player's table, naming the item as
// the shop does, on a band clear of what the lesson shows: over the item bar in the placing
// lessons (no items there yet), over the top bar in the item lessons, off the items and the
// board's top row.
TEST_F(TutorialPopupTest, EveryLessonShowsItsInstructionInThePlayersLanguage)
{
    // Loaded before a level starts, so the popup's line and the expected text come from the same
    // table.
    StringUtil::getInstance()->loadTxt("ja");
    // Returns null when the band, its first child or the label type is missing, so the caller's
    // assert reports the failure without reading a null pointer.
    const auto instruction = [](const TutorialPopup& demo) -> const eng::Label* {
        const eng::Node* band = demo.getChildByName(TutorialPopup::kInstructionName);
        if (!band || band->getChildren().empty()) return nullptr;
        return dynamic_cast<const eng::Label*>(band->getChildren().front().get());
    };
    struct Case {
        int level;
        const char* key;
        const char* name;
        float y;
    };
    constexpr float kOverTopBar = 1070;
    const Case cases[] = {
        {1, "TUTORIAL_PLACE", "", 955},
        {4, "TUTORIAL_STONE", "", 955},
        {7, "TUTORIAL_TILE", "", 955},
        {13, "TUTORIAL_CLEAR", "ITEM_CLEAR_NAME", kOverTopBar},
        {14, "TUTORIAL_DELETE", "ITEM_DELETE_NAME", kOverTopBar},
        {15, "TUTORIAL_SHUFFLE", "ITEM_SWITCH_NAME", kOverTopBar},
    };
    // The item row's top edge and the board's top edge.
    constexpr float kItemTop = 1000, kBoardTop = 886, kHalfBand = 35;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_STREQ(TutorialPopup::instructionKey(c.level), c.key);
        ASSERT_NE(startLevel(c.level), nullptr);
        TutorialPopup* demo = popup();
        ASSERT_NE(demo, nullptr);
        const eng::Label* line = instruction(*demo);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getString(), StringUtil::getInstance()->getTextWith(c.key, c.name));
        // A placeholder still in the text would mean that the item's name was not filled in.
        EXPECT_EQ(line->getString().find("%s"), std::string::npos);
        // The placing lessons have an empty name, so the checks on the item's name and on the item
        // row are skipped for them.
        if (*c.name) {
            EXPECT_NE(line->getString().find(StringUtil::getInstance()->getText(c.name)), std::string::npos)
                << "the shop's name of the item";
            EXPECT_GE(line->getParent()->getPositionY() - kHalfBand, kItemTop) << "off the items";
        }
        // The comparison with the table would also pass if both sides gave the text for a missing
        // key, so that text is ruled out here.
        EXPECT_NE(line->getString(), StringUtil::kMissingText);
        EXPECT_EQ(line->getParent()->getPositionY(), c.y);
        EXPECT_GE(line->getParent()->getPositionY() - kHalfBand, kBoardTop) << "off the board's top row";
        if (c.level == 14) {
            tap(eng::Vec2(360, 955));
            ASSERT_EQ(popup(), demo);
            const auto& children = demo->getChildren();
            // The item page's line must go when the cross page brings its own; a lookup by name
            // alone would not show that two were present.
            EXPECT_EQ(std::count_if(children.begin(), children.end(),
                                    [](const auto& n) { return n->getName() == TutorialPopup::kInstructionName; }),
                      1)
                << "one line per page";
            line = instruction(*demo);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->getString(), StringUtil::getInstance()->getTextWith("TUTORIAL_DELETE_DRAG", c.name));
            EXPECT_EQ(line->getParent()->getPositionY(), kOverTopBar) << "off the item buttons";
        }
        closeGame();
    }
    // A level without a lesson has no instruction key.
    EXPECT_EQ(TutorialPopup::instructionKey(2), nullptr);
    // The table belongs to a shared instance, so it is reset to keep Japanese out of later tests.
    StringUtil::reset();
}

TEST_F(TutorialPopupTest, BackKeyDoesNothingWhileTheDemonstrationShows)
{
    // One lesson whose popup lets touches through to the board and one whose popup blocks it; the
    // key must be ignored in both.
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
    // Checked after both screens have closed. The rank is shared by all popups, so one left behind
    // here would carry over to later tests.
    EXPECT_EQ(VelPopup::getPopupGravity(), 0) << "every closed popup gave its key rank back";
}

} // namespace
