/*
 * Checks how a Mission turns clear results and scores into progress and when it counts as
 * complete. Stone, tile and colour missions are fed through countHits or countDrop, score missions
 * through countScore, and input meant for another kind leaves the progress alone. Most tests use
 * hand-made numbers, and one takes its hits from a real drop on a board.
 */
#include "gameplay/rules/Mission.h"

#include "gameplay/rules/Board.h"

#include <gtest/gtest.h>

namespace tess::rules {
namespace {

ClearResult hitsOf(int stones, int tiles, std::array<int32_t, 8> colours)
{
    ClearResult r;
    r.stoneHits = stones;
    r.tileHits = tiles;
    r.colorHits = colours;
    return r;
}

TEST(Mission, CountsOnlyTheHitsOfItsKind)
{
    // Stones, tiles and colours get different counts, so reading the wrong field gives a wrong
    // number.
    const ClearResult r = hitsOf(2, 3, {1, 0, 4, 0, 0, 0, 0, 0});
    Mission stone{MISSION_STONE, 5};
    stone.countHits(r);
    EXPECT_EQ(stone.missionProgress, 2);
    Mission tile{MISSION_TILE, 5};
    tile.countHits(r);
    EXPECT_EQ(tile.missionProgress, 3);
    Mission colour{MISSION_COLOR};
    colour.countHits(r);
    EXPECT_EQ(colour.colorProgress[2], 4);
    // Colour missions keep their progress per colour; the single counter stays at 0.
    EXPECT_EQ(colour.missionProgress, 0);
    Mission score{MISSION_SCORE, 300};
    score.countHits(r);
    EXPECT_EQ(score.missionProgress, 0);
}

TEST(Mission, ScoreMissionFollowsTheScore)
{
    Mission m{MISSION_SCORE, 300};
    m.countScore(280);
    EXPECT_FALSE(m.isComplete());
    m.countScore(311);
    EXPECT_TRUE(m.isComplete());
    Mission stone{MISSION_STONE, 5};
    stone.countScore(1000);
    EXPECT_EQ(stone.missionProgress, 0);
}

TEST(Mission, StoneMissionThroughARealDrop)
{
    Board board;
    // The row lacks only (0, 0), so the single cell completes it. The stone at (4, 0) is hit once
    // and the one at (2, 6) is not on the line, so 5 - 1 = 4 remain.
    for (int x = 1; x < 8; ++x) board.at(x, 0).setBlock(100);
    board.at(4, 0).setBlock(kStone, 3);
    board.at(2, 6).setBlock(kStone, 2);
    Mission m{MISSION_STONE, 5};
    Piece piece(311);
    m.countDrop(board.setDropBlock(piece, 0, 0));
    EXPECT_EQ(m.missionTarget - m.missionProgress, 4);
    EXPECT_FALSE(m.isComplete());
}

TEST(Mission, ColourMissionNeedsEveryColour)
{
    Mission m{MISSION_COLOR};
    // Colours with target 0 are not part of the mission, so two count here, and one missing hit at
    // index 4 is enough to keep it open.
    m.colorTargets = {0, 3, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(m.getColorMissionCount(), 2);
    m.colorProgress = {0, 3, 0, 0, 1, 0, 0, 0};
    EXPECT_FALSE(m.isComplete());
    m.colorProgress[4] = 2;
    EXPECT_TRUE(m.isComplete());
}

TEST(Mission, OtherKindsCountAsComplete)
{
    // A kind without a rule of its own is complete from the start, whatever its target of 100
    // says.
    Mission m{16, 100};
    EXPECT_TRUE(m.isComplete());
}

} // namespace
} // namespace tess::rules
