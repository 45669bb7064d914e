/*
 * Feeds small text tables to the loader and checks which shape ids the dealer then leaves out of
 * its deal list. The loader finds the row for a level, hands its ids to the dealer and rebuilds
 * the list, so the list size is 18 minus the number of excluded ids. The failure cases give the
 * dealer a known state first, to show what a load replaces and what it keeps.
 */
#include "gameplay/data/BlockLevelData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace tess::rules {
namespace {

using ::testing::ElementsAre;

// The odd rows carry the rules. A list that starts with 0 excludes nothing, even with 391 after
// it, and 311 is dropped from a list, so level 4 excludes 391 alone. For level 5 the row without a
// second field is passed over, the blank before 645 is tolerated and the later row is ignored.
const std::string kTable = "Level|Except\n"
                           "1|391,753,851,852\n"
                           "2|0\n"
                           "3|0,391\n"
                           "4|311,391\n"
                           "5\n"
                           "5|644, 645\n"
                           "5|131\n"
                           "6|391|ignored|fields\n";

struct RowCase {
    int32_t level;
    std::vector<int32_t> excluded;
};

class BlockLevelRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(BlockLevelRow, ReadsTheExcludedIds)
{
    Dealer dealer;
    ASSERT_TRUE(loadBlockLevelInfo(kTable, GetParam().level, dealer));
    EXPECT_EQ(dealer.excludedShapes(), GetParam().excluded);
    EXPECT_EQ(dealer.blockLevel(), GetParam().level);
    EXPECT_EQ(dealer.dealList().size(), 18u - GetParam().excluded.size());
}

INSTANTIATE_TEST_SUITE_P(Rows, BlockLevelRow,
                         ::testing::Values(RowCase{1, {391, 753, 851, 852}}, RowCase{2, {}}, RowCase{3, {}},
                                           RowCase{4, {391}}, RowCase{5, {644, 645}}, RowCase{6, {391}}));

// A header without rows is still a successful load, so the old exclusion is wiped and the list
// grows from 17 back to 18.
TEST(BlockLevelData, HeaderOnlyExcludesNothing)
{
    Dealer dealer;
    dealer.setExcludedShapes({391});
    dealer.setCreateAbleBlockList();
    ASSERT_TRUE(loadBlockLevelInfo("Level|Except\r\n", 1, dealer));
    EXPECT_TRUE(dealer.excludedShapes().empty());
    EXPECT_EQ(dealer.dealList().size(), 18u);
    EXPECT_EQ(dealer.blockLevel(), 0) << "no row: the piece level is not remembered";
}

// Empty text is the failing case: the call returns false and leaves the exclusion, the list and
// the level as they were.
TEST(BlockLevelData, EmptyFileChangesNothing)
{
    Dealer dealer;
    dealer.setExcludedShapes({391});
    dealer.setCreateAbleBlockList();
    dealer.setBlockLevel(4);
    EXPECT_FALSE(loadBlockLevelInfo("", 1, dealer));
    EXPECT_THAT(dealer.excludedShapes(), ElementsAre(391));
    EXPECT_EQ(dealer.dealList().size(), 17u);
    EXPECT_EQ(dealer.blockLevel(), 4);
}

// A missing level also counts as success. The exclusions go, but the dealer keeps level 1 rather
// than taking 77.
TEST(BlockLevelData, NoRowForTheLevelEmptiesTheExcludedList)
{
    Dealer dealer;
    dealer.setExcludedShapes({391});
    dealer.setBlockLevel(1);
    ASSERT_TRUE(loadBlockLevelInfo(kTable, 77, dealer));
    EXPECT_TRUE(dealer.excludedShapes().empty());
    EXPECT_EQ(dealer.dealList().size(), 18u);
    EXPECT_EQ(dealer.blockLevel(), 1);
}

TEST(BlockLevelData, WindowsAndUnixLineEndsAgree)
{
    std::string crlf;
    for (char c : kTable) {
        if (c == '\n') crlf += "\r\n";
        else crlf += c;
    }
    // The range also takes in levels 0 and 7, which have no row, so the not-found result is
    // compared too.
    for (int32_t level = 0; level < 8; ++level)
        EXPECT_EQ(findBlockLevelRow(crlf, level), findBlockLevelRow(kTable, level)) << level;
}

} // namespace
} // namespace tess::rules
