/*
 * Checks how a score chooses the piece level in classic play and how that level reaches the
 * dealer. One table maps score thresholds to levels and a second one maps levels to excluded
 * shapes. loadClassicInfo reads the first and applies the start level, after which
 * refreshClassicLevel is called with newer scores and reloads the shapes when the level changes.
 */
#include "gameplay/data/ClassicData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace tess::rules {
namespace {

using ::testing::ElementsAre;

const std::string kBlockLv = "Level|Except\n1|391,753,851,852\n2|391\n3|0\n";
// The score 500 appears twice and the row for 2000 has no level. Lines end in CRLF here, while the
// other table uses plain line feeds.
const std::string kClassic = "Score|Level\r\n0|1\r\n500|2\r\n500|9\r\n2000\r\n3000|3\r\n";

struct LevelCase {
    int32_t score;
    int32_t level;
};

class ClassicLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ClassicLevel, LevelForScore)
{
    ClassicTable table;
    readClassicTable(kClassic, 0, table);
    EXPECT_EQ(table.levelForScore(GetParam().score), GetParam().level);
}

// The row for 2000 is skipped, so 2999 still gives level 2. A score beyond the last threshold
// keeps the last level.
INSTANTIATE_TEST_SUITE_P(Scores, ClassicLevel,
                         ::testing::Values(LevelCase{0, 1}, LevelCase{499, 1}, LevelCase{500, 2}, LevelCase{2999, 2},
                                           LevelCase{3000, 3}, LevelCase{100000, 3}));

TEST(ClassicData, ReadsThresholdsInOrderFirstRowWins)
{
    ClassicTable table;
    // Reading and looking up treat the repeated 500 differently: the start level is 9, from the
    // later row, while the stored map keeps 2 from the first.
    EXPECT_EQ(readClassicTable(kClassic, 600, table), 9) << "the start level: last row at or below the score";
    EXPECT_THAT(table.classicThresholds, ElementsAre(0, 500, 500, 3000)) << "the line without field 2 is skipped";
    EXPECT_EQ(table.classicLevels.at(500), 2);
    EXPECT_EQ(table.classicLevels.size(), 3u);
}

TEST(ClassicData, LoadClassicInfoLoadsTheStartLevel)
{
    ClassicTable table;
    Dealer dealer;
    ASSERT_TRUE(loadClassicInfo(kClassic, kBlockLv, 0, table, dealer));
    EXPECT_EQ(dealer.blockLevel(), 1);
    // Level 1 excludes four of the 18 shapes, which leaves 14. Level 2 excludes one, which leaves
    // 17.
    EXPECT_EQ(dealer.dealList().size(), 14u);
    EXPECT_FALSE(refreshClassicLevel(table, kBlockLv, 499, dealer));
    EXPECT_TRUE(refreshClassicLevel(table, kBlockLv, 531, dealer));
    EXPECT_EQ(dealer.blockLevel(), 2);
    EXPECT_EQ(dealer.dealList().size(), 17u);
}

TEST(ClassicData, EmptyOrHeaderOnly)
{
    ClassicTable table;
    Dealer dealer;
    dealer.setBlockLevel(5);
    EXPECT_FALSE(loadClassicInfo("", kBlockLv, 0, table, dealer));
    EXPECT_EQ(dealer.blockLevel(), 5);
    // A header alone loads with success but gives no thresholds, so the lookup falls back to level
    // 0.
    EXPECT_TRUE(loadClassicInfo("Score|Level\n", kBlockLv, 0, table, dealer));
    EXPECT_TRUE(table.classicThresholds.empty());
    EXPECT_EQ(table.levelForScore(100), 0);
}

} // namespace
} // namespace tess::rules
