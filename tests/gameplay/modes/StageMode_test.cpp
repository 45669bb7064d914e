/*
 * Plays stage games through real drops and checks what the mission display, the top bar and the
 * win state show. A level file is written first and the screen started after it, since the board
 * and the mission come from that file. The StageMode part is looked up again after each start
 * because closeGame throws the whole scene away. The display is read straight from the part, while
 * the score, the mission and the result come from the game around it.
 */
#include "gameplay/modes/StageMode.h"

#include <gtest/gtest.h>

#include "gameplay/modes/ModesFixture.h"

namespace {

using tess::rules::kStone;
using tess::rules::kTile;

class StageModeTest : public ModesFixture {};

// Exact colour match: an icon takes this tint once its goal is met, so the tests expect it
// together with a win.
bool tinted(const eng::Node* node) { return node->getColor() == StageMode::kDoneTint; }

// One single cell dropped on (0, 0) completes row 0 (and column 0 where the board says so).
TEST_F(StageModeTest, MissionsCountThroughRealDropsAndClearTheStage)
{
    struct Case {
        const char* name;
        // 1 counts score, 2 stone lives, 4 tile lives and 8 cleared colours; it decides which
        // number and icon are read after the drop.
        int type;
        int target;
        // Entry k asks for squares of value (k + 1) * 100, so {0, 10} wants ten squares of value
        // 200.
        std::array<int32_t, 8> colors;
        std::vector<Placed> squares;
        int scoreBefore;
        int dropX;
        std::string shown; // the mission number after the drop
        bool won;
    };
    // Row 0 and column 0 share the gap at (0, 0), so one cell completes both: 1 point for the cell
    // and 30 for the two lines.
    std::vector<Placed> crossing = rowWithGap(0, 0, 100);
    for (int y = 1; y < 8; ++y) crossing.push_back({0, y, 100, 1});
    std::vector<Placed> stones = rowWithGap(0, 0, 100);
    // The row starts at x = 1, so entry 0 is square (1, 0) and is replaced, not doubled. The lives
    // add up to 3 + 2 = 5, and the cleared row hits only this stone, leaving 4.
    stones[0] = {1, 0, kStone, 3};
    stones.push_back({5, 5, kStone, 2});
    std::vector<Placed> oneStone = rowWithGap(0, 0, 100);
    oneStone[0] = {1, 0, kStone, 1};
    // The drop covers the tile at (1, 0) and fills its row; the tile at (0, 1) keeps its lives.
    std::vector<Placed> tile = rowWithGap(0, 1, 100);
    tile.push_back({1, 0, kTile, 1});
    tile.push_back({0, 1, kTile, 2});
    // The drop clears seven squares of value 200, so a target of 10 leaves 3 and a target of 7 is
    // met exactly; the dropped cell adds nothing to this colour.
    const std::vector<Placed> colours = rowWithGap(0, 0, 200);
    const Case cases[] = {
        {"score 280 + 31 reaches 300", 1, 300, {}, crossing, 280, 0, "311", true},
        {"score short of target", 1, 1000, {}, crossing, 280, 0, "311", false},
        {"stone of life 3 hit once", 2, 0, {}, stones, 0, 0, "4", false},
        {"last stone life", 2, 0, {}, oneStone, 0, 0, "0", true},
        {"tile life taken", 4, 0, {}, tile, 0, 1, "2", false},
        {"colour 2 short", 8, 0, {0, 10}, colours, 0, 0, "3", false},
        {"colour 2 reached", 8, 0, {0, 7}, colours, 0, 0, "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeStage(kStage, c.squares, c.type, c.target, c.colors);
        ASSERT_NE(startStage(kStage), nullptr);
        game->setScore(c.scoreBefore);
        // Taken before the drop. The level's score target is 0 for stones and tiles, so the 5, 1
        // or 3 expected below is the sum of lives on the starting board.
        const int targetBefore = game->mission().missionTarget;
        dragTo(0, c.dropX, 0);
        StageMode* stage = part<StageMode>();
        ASSERT_NE(stage, nullptr);
        // Slots follow the colours shown, not the colour index: slot 0 here holds the target at
        // index 1.
        SpriteNumber* number = c.type == 8 ? stage->getColorNumber(0) : stage->getMissionNumber();
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getText(), c.shown);
        EXPECT_EQ(game->isClearStage(), c.won);
        EXPECT_EQ(GameManager::getInstance()->getWin(), c.won ? 1 : 0);
        if (c.type == 2 || c.type == 4) {
            EXPECT_EQ(targetBefore, c.type == 4 ? 3 : c.won ? 1 : 5);
            ASSERT_NE(stage->getMissionIcon(), nullptr);
            EXPECT_EQ(tinted(stage->getMissionIcon()), c.won);
        }
        if (c.type == 8) {
            EXPECT_EQ(tinted(stage->getColorIcon(0)), c.won);
        }
        // Also drops the suspended game, which the next start would otherwise resume instead of
        // reading the next case's level.
        closeGame();
        // The win flag outlives the scene, so a won case would leak into the next one.
        GameManager::getInstance()->setWin(0);
    }
}

TEST_F(StageModeTest, StageAndScoreHudSitWhereTheTopBarExpectsThem)
{
    writeStage(kStage, {}, 1, 1500);
    ASSERT_NE(startStage(kStage), nullptr);
    StageMode* stage = part<StageMode>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getLevelNumber()->getText(), "20");
    EXPECT_EQ(stage->getLevelNumber()->getPosition(), eng::Vec2(80, 1075));

    SpriteNumber* progress = stage->getMissionNumber();
    EXPECT_EQ(progress->getParent(), game->getTopUi());
    EXPECT_EQ(progress->getPosition(), eng::Vec2(335, 1085));
    EXPECT_EQ(progress->getAlign(), SpriteNumber::RIGHT);
    EXPECT_FLOAT_EQ(progress->getScaleX(), 0.37f);
    EXPECT_EQ(progress->getText(), "0");
    // The target is found as the other SpriteNumber beside the progress in the top bar.
    const SpriteNumber* target = nullptr;
    for (const auto& child : game->getTopUi()->getChildren())
        if (auto* n = dynamic_cast<const SpriteNumber*>(child.get()); n && n != progress) target = n;
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getText(), "1,500");
    EXPECT_EQ(target->getPosition(), eng::Vec2(385, 1085));
    EXPECT_EQ(target->getAlign(), SpriteNumber::LEFT);

    game->setScore(1233);
    dragTo(0, 5, 5);
    EXPECT_EQ(progress->getText(), "1,234");
}

TEST_F(StageModeTest, ColourDisplayCentresTheShownColoursAndShowsAtMostFour)
{
    struct Case {
        std::array<int32_t, 8> targets;
        std::vector<float> iconX;
    };
    // Icons stand 85 apart around x = 345, so two sit 42.5 to either side. With five colours
    // wanted the fifth is left out, and the mission count stops at four too.
    const Case cases[] = {
        {{0, 4, 0, 0, 6}, {302.5f, 387.5f}},
        {{0, 0, 9}, {345}},
        {{1, 2, 3, 4, 5}, {217.5f, 302.5f, 387.5f, 472.5f}},
    };
    for (const Case& c : cases) {
        writeStage(kStage, {}, 8, 0, c.targets);
        ASSERT_NE(startStage(kStage), nullptr);
        StageMode* stage = part<StageMode>();
        ASSERT_EQ(stage->getColorShown(), static_cast<int>(c.iconX.size()));
        EXPECT_EQ(game->mission().getColorMissionCount(), static_cast<int>(c.iconX.size()));
        int j = 0;
        for (size_t k = 0; k < 8; ++k) {
            // j advances only for a colour that is shown: in the first case k = 4 lands in slot 1
            // with the image of value 500.
            if (c.targets[k] <= 0 || j >= stage->getColorShown()) continue;
            SCOPED_TRACE(k);
            const eng::Sprite* icon = stage->getColorIcon(j);
            EXPECT_FLOAT_EQ(icon->getPositionX(), c.iconX[static_cast<size_t>(j)]);
            EXPECT_EQ(icon->getImagePath(), Cell::imageFor(static_cast<int>(k + 1) * 100));
            EXPECT_EQ(stage->getColorNumber(j)->getPosition(), icon->getPosition() + eng::Vec2(40, 0));
            EXPECT_EQ(stage->getColorNumber(j)->getText(), std::to_string(c.targets[k]));
            ++j;
        }
        closeGame();
    }
}

} // namespace
