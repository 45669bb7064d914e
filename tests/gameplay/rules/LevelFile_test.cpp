/*
 * Checks the binary level format and how loadMap turns a level, a stage table and a block table
 * into a board, a mission and a dealer setup. Levels are built as LevelFile values, serialized and
 * passed on with small text tables. The mission target is either read from the file or summed from
 * the lives on the finished board, so lives drawn for squares stored with life 0 must be settled
 * first. Bytes that are too short must leave all the outputs untouched.
 */
#include "gameplay/data/LevelFile.h"

#include "RulesTestUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tess::rules {
namespace {

using test::scriptedRandom;
using ::testing::ElementsAre;

// Excludes 391 at block level 1, so a dealer set up from it keeps 17 of the 18 shapes.
const std::string kBlockLv = "Level|Except\n1|391\n";
// A table without rows: a level loaded with it finds no stage entry and has to use default life
// bounds.
const std::string kStageHeaderOnly = "Stage|PieceLevel|LifeMin|LifeMax\n";

// One square of each kind with differing lives, so that a swapped field or a mixed-up square shows
// in the comparison.
LevelFile sampleLevel()
{
    LevelFile level;
    level.missionType = MISSION_STONE;
    level.scoreTarget = 1234;
    level.board[Board::index(0, 0)] = {100, 1};
    level.board[Board::index(2, 5)] = {kStone, 3};
    level.board[Board::index(7, 7)] = {kFixedBlock, 1};
    level.board[Board::index(4, 1)] = {kTile, 2};
    return level;
}

TEST(LevelFile, PathIsFourDigits)
{
    EXPECT_EQ(levelFilePath(1), "res/map/0001.dat");
    EXPECT_EQ(levelFilePath(1000), "res/map/1000.dat");
}

// The round trip alone would pass if writer and reader shared the same wrong layout, so single
// bytes are checked as well.
TEST(LevelFile, SerializeAndParseRoundTrip)
{
    const LevelFile level = sampleLevel();
    const std::string bytes = serializeLevelFile(level);
    ASSERT_EQ(bytes.size(), kLevelFileSize);
    EXPECT_EQ(parseLevelFile(bytes), level);
    // Little-endian int32 at the field offsets.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 2u);
    // 1234 is 0x04D2, so byte 4 holds 0xD2 and byte 5 holds 0x04.
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 1234 & 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[5]), 1234 >> 8);
    // The squares start at byte 40 and take 8 bytes each, the value first and the life 4 bytes
    // later; 40 + 8 * 64 gives the full 552.
    const std::size_t stone = 40 + 8 * Board::index(2, 5);
    EXPECT_EQ(static_cast<unsigned char>(bytes[stone]), 2000 & 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[stone + 1]), 2000 >> 8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[stone + 4]), 3u);
}

class ShortLevelFile : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ShortLevelFile, IsRejectedAndChangesNothing)
{
    const std::string bytes = serializeLevelFile(sampleLevel()).substr(0, GetParam());
    Board board;
    // The board and the block level get values that differ from the defaults, so both a partial
    // write and a reset to defaults would be noticed.
    board.at(3, 3).setBlock(500);
    Mission mission;
    Dealer dealer;
    dealer.setBlockLevel(7);
    Random random = scriptedRandom({});
    const Board boardBefore = board;
    EXPECT_FALSE(loadMap({bytes, kStageHeaderOnly, kBlockLv}, 1, board, mission, dealer, random));
    EXPECT_EQ(board, boardBefore);
    EXPECT_EQ(mission, Mission{});
    EXPECT_EQ(mission.missionType, 1);
    EXPECT_EQ(mission.missionTarget, 0);
    EXPECT_EQ(dealer.blockLevel(), 7) << "not even the stage table is read";
}

// Nothing at all, a single byte, the 40 bytes before the first square, and one byte less than a
// full file.
INSTANTIATE_TEST_SUITE_P(Lengths, ShortLevelFile, ::testing::Values(0u, 1u, 40u, 551u));

TEST(LevelFile, LongerFileReadsItsFirst552Bytes)
{
    const std::string bytes = serializeLevelFile(sampleLevel()) + "trailing";
    EXPECT_EQ(parseLevelFile(bytes), sampleLevel());
}

TEST(LoadMap, BuildsTheBoardAndTheStoneTarget)
{
    const std::string bytes = serializeLevelFile(sampleLevel());
    Board board;
    Mission mission;
    Dealer dealer;
    Random random = scriptedRandom({});
    // The first table line is a header and is skipped. The row gives stage 1 piece level 1 and
    // lives from 1 to 1, and that piece level selects the row of kBlockLv.
    ASSERT_TRUE(loadMap({bytes, "h\n1|1|1|1\n", kBlockLv}, 1, board, mission, dealer, random));
    EXPECT_EQ(mission.missionType, MISSION_STONE);
    EXPECT_EQ(mission.missionTarget, 3) << "sum of stone lives; the score target is ignored";
    EXPECT_EQ(board.at(2, 5).value, kStone);
    EXPECT_EQ(board.at(2, 5).life, 3);
    EXPECT_EQ(board.at(4, 1).value, kTile);
    EXPECT_TRUE(board.at(4, 1).tile);
    EXPECT_EQ(board.at(7, 7).value, kFixedBlock);
    EXPECT_TRUE(board.at(0, 0).hasImage);
    EXPECT_EQ(board.at(1, 1), Square{});
    EXPECT_EQ(dealer.blockLevel(), 1);
    EXPECT_EQ(dealer.dealList().size(), 17u);
}

TEST(LoadMap, ScoreTargetIsReadForScoreMissions)
{
    LevelFile level = sampleLevel();
    level.missionType = MISSION_SCORE;
    Board board;
    Mission mission;
    Dealer dealer;
    Random random = scriptedRandom({});
    // The same squares as in the stone test, but for a score mission the target is the stored 1234
    // and the stone lives do not count.
    ASSERT_TRUE(loadMap({serializeLevelFile(level), kStageHeaderOnly, kBlockLv}, 1, board, mission, dealer, random));
    EXPECT_EQ(mission.missionTarget, 1234);
}

TEST(LoadMap, AtMostFourColourTargets)
{
    LevelFile level;
    level.missionType = MISSION_COLOR;
    // Six colours are asked for. The first four that are not zero (5, 3, 2 and 4) stay at their
    // own positions, and the later 6 and 1 become 0.
    level.colorTargets = {5, 0, 3, 2, 0, 4, 6, 1};
    Board board;
    Mission mission;
    Dealer dealer;
    Random random = scriptedRandom({});
    ASSERT_TRUE(loadMap({serializeLevelFile(level), kStageHeaderOnly, kBlockLv}, 1, board, mission, dealer, random));
    EXPECT_THAT(mission.colorTargets, ElementsAre(5, 0, 3, 2, 0, 4, 0, 0));
    EXPECT_EQ(mission.getColorMissionCount(), 4);
}

TEST(LoadMap, TileTargetAddsDrawnLives)
{
    LevelFile level;
    level.missionType = MISSION_TILE;
    level.board[1] = {kTile, 3};
    level.board[2] = {kTile, 3};
    level.board[3] = {kTile, 0};
    level.board[4] = {kStone, 4}; // not counted for a tile mission
    Board board;
    Mission mission;
    Dealer dealer;
    Random random = scriptedRandom({1}); // lifeMin 1 + 1 % 2 = 2
    ASSERT_TRUE(loadMap({serializeLevelFile(level), kStageHeaderOnly, kBlockLv}, 1, board, mission, dealer, random));
    EXPECT_EQ(board[3].life, 2);
    // 3 + 3 from the file plus the drawn 2. Summing before the draw would give 6, and the mission
    // could then complete while tiles remain.
    EXPECT_EQ(mission.missionTarget, 8);
}

TEST(LoadMap, RandomLivesStayWithinTheStageBounds)
{
    LevelFile level;
    level.missionType = MISSION_STONE;
    // Odd squares are stones and even ones tiles, all with life 0, so each of the 64 lives has to
    // be drawn.
    for (std::size_t i = 0; i < 64; ++i) level.board[i] = {i % 2 ? kStone : kTile, 0};
    Random::seedRandom(2024);
    Random random;
    std::set<int32_t> seen;
    for (int round = 0; round < 20; ++round) {
        Board board;
        Mission mission;
        Dealer dealer;
        // The row for stage 5 sets the bounds 2 and 4, both included.
        ASSERT_TRUE(loadMap({serializeLevelFile(level), "h\n5|1|2|4\n", kBlockLv}, 5, board, mission, dealer, random));
        int32_t stoneLives = 0;
        for (int i = 0; i < 64; ++i) {
            EXPECT_GE(board[i].life, 2);
            EXPECT_LE(board[i].life, 4);
            seen.insert(board[i].life);
            // Only the stones at odd squares count towards the target, even though the tiles had
            // lives drawn too.
            if (i % 2) stoneLives += board[i].life;
        }
        EXPECT_EQ(mission.missionTarget, stoneLives);
    }
    // 1280 drawn lives must reach both bounds and the value between them, which catches a range
    // that is one too short.
    EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4}));
}

TEST(LoadMap, StageRowWithZeroLivesGivesLifeOne)
{
    LevelFile level;
    level.missionType = MISSION_STONE;
    level.board[9] = {kStone, 0};
    Board board;
    Mission mission;
    Dealer dealer;
    Random random = scriptedRandom({12345});
    // Both bounds are 0, yet the stone gets life 1, and the target follows the life on the board
    // instead of the 0 in the file.
    ASSERT_TRUE(loadMap({serializeLevelFile(level), "h\n3|1|0|0\n", kBlockLv}, 3, board, mission, dealer, random));
    EXPECT_EQ(board[9].life, 1);
    EXPECT_EQ(mission.missionTarget, 1);
}

} // namespace
} // namespace tess::rules
