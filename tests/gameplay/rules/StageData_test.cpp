/*
 * Runs loadStageInfo and findStageRow on small tables held in strings. The stage number picks a
 * row, the row gives the life bounds and a piece level, and that level's exclusions set the length
 * of the dealer's deal list. The bounds are in-out values preset to 1 and 2, so a stage without a
 * row leaves those numbers unchanged.
 */
#include "gameplay/data/StageData.h"

#include <gtest/gtest.h>

#include <string>

namespace tess::rules {
namespace {

const std::string kBlockLv = "Level|Except\n1|391\n2|391,852\n";
const std::string kStages = "Stage|PieceLevel|LifeMin|LifeMax\r\n"
                            "1|1|2|4\r\n"
                            "2|2|0|0\r\n"
                            "3|2|5\r\n" // lacks field 4: skipped
                            "3|1|-2|3\r\n"
                            "4|1|4|2\r\n"; // field 4 below field 3

struct StageCase {
    int32_t stage;
    int32_t lifeMin, lifeMax;
    int32_t pieceLevel;
    std::size_t dealSize;
};

class StageRowCase : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageRowCase, SetsLivesAndLoadsThePieceLevel)
{
    const StageCase& c = GetParam();
    Dealer dealer;
    int32_t lifeMin = 1, lifeMax = 2;
    ASSERT_TRUE(loadStageInfo(kStages, kBlockLv, c.stage, &lifeMin, &lifeMax, dealer));
    EXPECT_EQ(lifeMin, c.lifeMin);
    EXPECT_EQ(lifeMax, c.lifeMax);
    EXPECT_EQ(dealer.blockLevel(), c.pieceLevel);
    EXPECT_EQ(dealer.dealList().size(), c.dealSize);
}

// The full deal is 18 shapes: level 1 drops one (17), level 2 drops two (16), and stage 9 has no
// row, so level 0 drops none. Bounds are raised to be usable: 0 and 0 become 1 and 1, -2 becomes
// 1, and 4 to 2 becomes 4 to 4.
INSTANTIATE_TEST_SUITE_P(Rows, StageRowCase,
                         ::testing::Values(StageCase{1, 2, 4, 1, 17}, StageCase{2, 1, 1, 2, 16},
                                           StageCase{3, 1, 3, 1, 17}, StageCase{4, 4, 4, 1, 17},
                                           StageCase{9, 1, 2, 0, 18}));

TEST(StageData, HeaderOnlyKeepsTheCallersLivesAndLoadsLevelZero)
{
    Dealer dealer;
    dealer.setExcludedShapes({391});
    dealer.setCreateAbleBlockList();
    int32_t lifeMin = 1, lifeMax = 2;
    ASSERT_TRUE(loadStageInfo("Stage|A|B|C\n", "Level|Except\n0|852\n", 1, &lifeMin, &lifeMax, dealer));
    EXPECT_EQ(lifeMin, 1);
    EXPECT_EQ(lifeMax, 2);
    EXPECT_EQ(dealer.blockLevel(), 0);
    EXPECT_EQ(dealer.excludedShapes(), std::vector<int32_t>{852});
}

TEST(StageData, EmptyFileLoadsNoPieceLevel)
{
    Dealer dealer;
    dealer.setExcludedShapes({391});
    dealer.setCreateAbleBlockList();
    int32_t lifeMin = 1, lifeMax = 2;
    EXPECT_FALSE(loadStageInfo("", kBlockLv, 1, &lifeMin, &lifeMax, dealer));
    // Still the 17 shapes left by excluding 391 above, so the failed load did not touch the deal
    // list.
    EXPECT_EQ(dealer.dealList().size(), 17u);
    EXPECT_EQ(lifeMax, 2);
}

TEST(StageData, FirstRowWins)
{
    const auto row = findStageRow("h\n7|1|1|1\n7|2|2|2\n", 7);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->pieceLevel, 1);
}

} // namespace
} // namespace tess::rules
