/*
 * Drives the stage map with synthetic touches and frames and checks numbering, scrolling,
 * coasting, the spring at both ends and which touches the map takes. The map shows a few rows of
 * recycled buttons: its scroll position is the base row, meaning the stage row at the bottom,
 * together with the container's y. Touch events move the container at once, while coasting and
 * springing advance only in step(). Tests that compare positions therefore control both, and they
 * mostly drag in the gap between two columns so that no stage button is pressed.
 */
#include "menus/MainScene.h"
#include <gtest/gtest.h>
#include <cmath>
#include "engine/nodes/LabelAtlas.h"
#include "menus/MenuFixture.h"
#include "ui/Button.h"

namespace {

// One frame's share of the spring speed: 1280 / 60, about 21.33 units.
constexpr float kSpringStep = MainScene::kSpringSpeed / 60;
// Between columns 0 and 1: no press area.
constexpr float kGapX = 153;

class MainSceneTest : public MenuFixture {
protected:
    // Every button shows the number of its place for the current base row, its label and state.
    void expectNumbering(int clearLevel) const
    {
        // The ASSERTs below leave just this helper, so a caller carries on after a failure here.
        for (int i = 0; i < MainScene::kRows; ++i) {
            for (int j = 0; j < MainScene::kColumns; ++j) {
                const StageButton* b = menu->getStageButton(i, j);
                const int stage = MainScene::stageNumberAt(menu->getBaseRow(), i, j);
                ASSERT_EQ(b->getStageNum(), stage) << "row " << i << " column " << j;
                ASSERT_EQ(b->getNumberLabel()->getString(), std::to_string(stage));
                // State 2 is cleared, 1 is the next stage to play and 0 is locked. With clear
                // level 12, stages 1 to 12 give 2, stage 13 gives 1 and stage 14 gives 0. At clear
                // level 1000 no button has state 1.
                const int state = stage <= clearLevel ? 2 : stage == clearLevel + 1 ? 1 : 0;
                ASSERT_EQ(b->getStageButtonState(), state) << stage;
            }
        }
    }
    // Moves the finger in equal steps and checks the numbering after each one, so a row recycled
    // wrongly midway is caught. The distance must be a multiple of stepY, or the loop swings
    // around toY without ending: 900 to 200 by 35 takes 20 moves.
    void drag(float x, float fromY, float toY, float stepY)
    {
        down(x, fromY);
        for (float y = fromY; std::fabs(y - toY) > 0.5f;) {
            y += toY > y ? stepY : -stepY;
            move(x, y);
            expectNumbering(PlayerInfo::getInstance()->getClearLevel());
            // Away from both ends the container stays within one row pitch below 0; further travel
            // is turned into base rows. At the first and last base row it may go beyond these
            // bounds, so they are not checked there.
            if (menu->getBaseRow() > 0 && menu->getBaseRow() < MainScene::kMaxBaseRow) {
                ASSERT_GT(mapY(), -MainScene::kRowPitch);
                ASSERT_LE(mapY(), 0);
            }
        }
        up(x, toY);
    }
};

// With r = base row + row, an even r gives 5r + column + 1 and an odd r gives 5r + 5 - column. The
// parity is that of the sum, not of the row on screen: base row 101, row 0, column 2 gives 505 + 5
// - 2 = 508.
TEST(MainSceneNumbering, WindsLeftToRightOnEvenRowsAndBackOnOdd)
{
    struct Case {
        int baseRow, row, column, stage;
    };
    const Case cases[] = {
        {0, 0, 0, 1},     {0, 0, 4, 5},     {0, 1, 0, 10},    {0, 1, 4, 6},     {0, 2, 0, 11},
        {2, 0, 0, 11},    {2, 0, 4, 15},    {2, 1, 0, 20},    {2, 1, 4, 16},    {192, 7, 0, 1000},
        {192, 7, 4, 996}, {192, 0, 0, 961}, {101, 0, 2, 508}, {100, 3, 1, 519},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MainScene::stageNumberAt(c.baseRow, c.row, c.column), c.stage)
            << c.baseRow << "/" << c.row << "/" << c.column;
    }
}

TEST_F(MainSceneTest, OpensOnTheRowOfTheNextStage)
{
    openMenu(0);
    EXPECT_EQ(centreOf(0, 0), eng::Vec2(83, 255)) << "stage 1 at the bottom left";
    EXPECT_EQ(host.withCode(MSG_SCREEN).back().texts[0], "MAIN");
    struct Case {
        int clearLevel, baseRow;
        float y;
        int bottomLeftStage;
    };
    // Clear level 14 makes 15 the next stage, in row 2, which starts with 11. Clear level 965
    // makes it 966, in row 193: the base row stays at 192 and the container moves down one pitch
    // of 188 instead. Stage 1000 lies seven rows above 192, but the container stops at its end,
    // -764.
    const Case cases[] = {
        {0, 0, 0, 1},          {14, 2, 0, 11},        {964, 192, 0, 961},
        {965, 192, -188, 961}, {999, 192, -764, 961}, {1000, 192, -764, 961},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clearLevel);
        ASSERT_NE(openMenu(c.clearLevel), nullptr);
        EXPECT_EQ(menu->getBaseRow(), c.baseRow);
        EXPECT_FLOAT_EQ(mapY(), c.y);
        EXPECT_EQ(menu->getStageButton(0, 0)->getStageNum(), c.bottomLeftStage);
        expectNumbering(c.clearLevel);
    }
}

// After flings far out, one tap brings back the rows of the player's next stage, at rest.
TEST_F(MainSceneTest, CurrentStageButtonBringsThePlayersStageBack)
{
    struct Case {
        int clearLevel;
        float dragFrom, dragTo;
    };
    // One case leaves the low stages upwards, the other leaves the end of the map downwards, so
    // the button has to jump in both directions.
    const Case cases[] = {{12, 900, 200}, {999, 200, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clearLevel);
        ASSERT_NE(openMenu(c.clearLevel), nullptr);
        const int openingRow = menu->getBaseRow();
        const float openingY = mapY();
        for (int fling = 0; fling < 3; ++fling) drag(kGapX, c.dragFrom, c.dragTo, 35);
        // Five frames do not end the coast: 35 units a frame have fallen to about 20.7. The tap
        // thus meets a moving map, and the zero velocity below shows that the button stops it.
        step(5);
        ASSERT_NE(menu->getBaseRow(), openingRow);
        clearRecords();
        Button* current = findButton(menu, MainScene::kTagCurrentStage);
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->getPosition(), eng::Vec2(MainScene::kCurrentStageX, MainScene::kCurrentStageY));
        tap(menu, MainScene::kTagCurrentStage);
        EXPECT_EQ(menu->getBaseRow(), openingRow);
        EXPECT_FLOAT_EQ(mapY(), openingY);
        EXPECT_EQ(menu->getVelocity(), 0);
        EXPECT_EQ(sounds, std::vector<SoundType>{SOUND_BUTTON});
        expectNumbering(c.clearLevel);
        step(30);
        EXPECT_FLOAT_EQ(mapY(), openingY) << "nothing carries on moving";
    }
}

TEST_F(MainSceneTest, ScrollingRecyclesButtonsWithTheRightNumbersAndStates)
{
    ASSERT_NE(openMenu(12), nullptr);
    drag(kGapX, 900, 200, 20);
    // The map starts at base row 2, 2 * 188 = 376 units up. The drag adds 700, and 1076 is 5 rows
    // and 136 units. No frame runs between the drags, so no coasting blurs the sums.
    EXPECT_EQ(menu->getBaseRow(), 5);
    EXPECT_FLOAT_EQ(mapY(), -136);
    drag(kGapX, 200, 1000, 25);
    // 1076 - 800 = 276 units, which is one row and 88 units.
    EXPECT_EQ(menu->getBaseRow(), 1);
}

TEST_F(MainSceneTest, ShortMoveIsATapLongerOneADrag)
{
    // Both sides of the limit in both directions: 49 units still count as a tap, 50 as a drag.
    const std::pair<float, bool> cases[] = {{49, true}, {-49, true}, {50, false}, {-50, false}};
    for (const auto& [travel, clicks] : cases) {
        SCOPED_TRACE(travel);
        clearRecords();
        // Level 7 is a marker. Starting stage 1 turns it into 1, so a 7 at the end proves that no
        // stage was started.
        PlayerInfo::getInstance()->setLevel(7);
        ASSERT_NE(openMenu(0), nullptr);
        const eng::Vec2 stage1 = centreOf(0, 0);
        down(stage1.x, stage1.y);
        EXPECT_EQ(menu->getPressedButton(), menu->getStageButton(0, 0));
        EXPECT_EQ(menu->getStageButton(0, 0)->getOpenSprite()->getOpacity(), 130);
        move(stage1.x, stage1.y + travel);
        up(stage1.x, stage1.y + travel);
        EXPECT_EQ(PlayerInfo::getInstance()->getLevel(), clicks ? 1 : 7);
        EXPECT_EQ(countSound(SOUND_BUTTON), clicks ? 1 : 0);
        // Once the limit is reached the map moves by the whole travel, the first 50 units
        // included.
        EXPECT_EQ(mapY(), clicks ? 0 : travel) << "a press does not scroll";
        EXPECT_EQ(menu->getStageButton(0, 0)->getOpenSprite()->getOpacity(), 255);
        EXPECT_EQ(menu->getPressedButton(), nullptr);
        step(60);
    }
}

TEST_F(MainSceneTest, ReleaseOutsideThePressedButtonDoesNotStartIt)
{
    ASSERT_NE(openMenu(0), nullptr);
    const eng::Vec2 stage1 = centreOf(0, 0);
    down(stage1.x, stage1.y);
    move(stage1.x + 100, stage1.y);
    EXPECT_EQ(menu->getStageButton(0, 0)->getOpenSprite()->getOpacity(), 255) << "finger left the button";
    up(stage1.x + 100, stage1.y);
    EXPECT_EQ(countSound(SOUND_BUTTON), 0);
}

TEST_F(MainSceneTest, FlingDecaysByATenthEachFrameAndStopsBelowOneUnit)
{
    ASSERT_NE(openMenu(500), nullptr);
    down(kGapX, 600);
    move(kGapX, 560);
    move(kGapX, 520);
    move(kGapX, 490);
    up(kGapX, 490);
    // The velocity is the last move alone, 490 - 520 = -30, not an average of the three moves.
    EXPECT_FLOAT_EQ(menu->getVelocity(), -30);
    // Recycling a row adds 1 to the base row and 188 to y, so neither alone is continuous. This
    // difference is, and it grows as the map moves down.
    const auto travelled = [this] { return static_cast<float>(menu->getBaseRow()) * MainScene::kRowPitch - mapY(); };
    float expected = travelled();
    float v = -30;
    int frames = 0;
    while (v != 0) {
        step();
        // The order matters: a frame moves the map by the old velocity first and then slows it.
        expected -= v;
        v *= 0.9f;
        if (std::fabs(v) < 1) v = 0;
        ASSERT_FLOAT_EQ(menu->getVelocity(), v) << "frame " << frames;
        ASSERT_NEAR(travelled(), expected, 1e-2);
        ++frames;
    }
    // 30 * 0.9^32 is about 1.03 and 30 * 0.9^33 about 0.93, so frame 33 is the first to fall below
    // one unit.
    EXPECT_EQ(frames, 33);
    step(10);
    EXPECT_NEAR(travelled(), expected, 1e-2) << "stopped";
}

TEST_F(MainSceneTest, SpringBringsEitherEndBackAt1280UnitsPerSecond)
{
    struct Case {
        int clearLevel;
        float drag, rest;
    };
    const Case cases[] = {{0, 300, 0}, {1000, -300, -764}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clearLevel);
        ASSERT_NE(openMenu(c.clearLevel), nullptr);
        down(kGapX, 600);
        move(kGapX, 600 + c.drag);
        step(5);
        EXPECT_FLOAT_EQ(mapY(), c.rest + c.drag) << "held: no spring";
        up(kGapX, 600 + c.drag);
        EXPECT_TRUE(c.drag > 0 ? menu->isPastStart() : menu->isPastEnd());
        const float direction = c.drag > 0 ? -1.f : 1.f;
        // 14 frames cover about 298.7 of the 300 units. The last move left a velocity of 300, yet
        // the path is the spring's alone.
        for (int frame = 1; frame <= 14; ++frame) {
            step();
            ASSERT_NEAR(mapY(), c.rest + c.drag + direction * kSpringStep * static_cast<float>(frame), 1e-2) << frame;
        }
        // The 15th frame has about 1.3 units left and must land exactly on the rest position
        // instead of overshooting by a full step.
        step();
        EXPECT_FLOAT_EQ(mapY(), c.rest);
        EXPECT_FALSE(menu->isPastStart() || menu->isPastEnd());
        EXPECT_EQ(menu->getVelocity(), 0);
        step(5);
        EXPECT_FLOAT_EQ(mapY(), c.rest);
    }
}

TEST_F(MainSceneTest, DragIsClampedAndAStillReleasePastTheEndStillSprings)
{
    ASSERT_NE(openMenu(0), nullptr);
    down(kGapX, 300);
    move(kGapX, 1000);
    // Repeating the position makes the last move zero, so the release has no velocity and the
    // spring must start from the position alone.
    move(kGapX, 1000);
    up(kGapX, 1000);
    EXPECT_TRUE(menu->isPastStart()) << "the last move was zero";
    openMenu(0);
    menu->getMapContainer()->setPositionY(5000);
    down(kGapX, 300);
    move(kGapX, 310);
    EXPECT_FLOAT_EQ(mapY(), MainScene::kContainerHeight);
}

TEST_F(MainSceneTest, TouchesOutsideTheWindowOrOnThePanelAreNotTheMaps)
{
    ASSERT_NE(openMenu(0), nullptr);
    const std::pair<eng::Vec2, bool> cases[] = {
        {{360, 100}, false}, {{360, 1100}, false}, {{150, 985}, false},
        {{360, 985}, false}, {{360, 945}, true},   {{360, 140}, true},
    };
    for (const auto& [at, taken] : cases) {
        down(at.x, at.y);
        EXPECT_EQ(menu->isTouching(), taken) << at.x << "," << at.y;
        up(at.x, at.y);
        step(60);
        clearRecords();
        // A new menu for the next case, so that whatever this touch set off cannot change its
        // result.
        openMenu(0);
    }
}

// Whatever the panel draws above the map (toolbar, gold counter, title) lies above the window's
// top, so a stage scrolled up to it is clipped before it goes under them.
TEST_F(MainSceneTest, TheMapWindowEndsBelowThePanelAboveIt)
{
    ASSERT_NE(openMenu(40), nullptr);
    ASSERT_NE(panel, nullptr);
    const float windowTop = MainScene::kWindowY + MainScene::kWindowHeight;
    int above = 0;
    for (const auto& child : panel->getChildren()) {
        const eng::Node* drawn = child.get();
        // A button is measured by its normal picture, since that is what gets drawn.
        if (const auto* button = dynamic_cast<const Button*>(drawn)) drawn = button->getNormal();
        if (!drawn || !drawn->isVisible()) continue;
        const eng::Vec2 bottom = drawn->convertToWorldSpace({0, 0});
        const eng::Vec2 top = drawn->convertToWorldSpace({0, drawn->getContentSize().height});
        // Skips what has its middle in the lower half of the window or beneath it, such as a bar
        // below the map.
        if ((top.y + bottom.y) / 2 < MainScene::kWindowY + MainScene::kWindowHeight / 2) continue;
        ++above;
        EXPECT_GE(bottom.y, windowTop) << drawn->getDescription() << " at " << bottom.y;
    }
    // Without this count the test would pass even if the loop had checked nothing.
    EXPECT_GE(above, 3) << "the toolbar, its buttons and the gold counter";
}

TEST_F(MainSceneTest, ANewTouchFreezesCoastingWithoutLosingIt)
{
    ASSERT_NE(openMenu(500), nullptr);
    down(kGapX, 600);
    move(kGapX, 560);
    up(kGapX, 560);
    step();
    // The release gave -40, and one frame has slowed it to -36.
    const float v = menu->getVelocity();
    ASSERT_NE(v, 0);
    down(kGapX, 700);
    const float y = mapY();
    step(3);
    EXPECT_FLOAT_EQ(mapY(), y);
    // No move came between down and up, so the old velocity survives; a move of zero length would
    // have replaced it.
    up(kGapX, 700);
    EXPECT_FLOAT_EQ(menu->getVelocity(), v);
    step();
    EXPECT_NE(mapY(), y) << "the coast resumes";
}

} // namespace
