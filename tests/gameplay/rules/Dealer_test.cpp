/*
 * Checks how a Dealer builds its list of shape ids and draws triples from it. Most tests either
 * script the draws, so that each number picks a known position in the list, or seed the generator
 * and check what holds over many deals. A triple is drawn again when its ids are equal, single
 * cells excepted, or when none of them fits the board. After a bounded number of tries three
 * single cells are dealt instead. drawDPBlock only reports the triple, while createDPBlock also
 * writes it into the tray.
 */
#include "gameplay/rules/Dealer.h"

#include "RulesTestUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tess::rules {
namespace {

using test::fullBoardExcept;
using test::scriptedRandom;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Copies the dealer's list into a vector so that it compares by value and prints in full when a
// test fails.
std::vector<int32_t> listOf(const Dealer& dealer) { return {dealer.dealList().begin(), dealer.dealList().end()}; }

// Positions in the full deal order.
constexpr long k311 = 5, k641 = 11, k644 = 12;

TEST(DealList, WithoutExclusionsHoldsAllEighteenInOrder)
{
    Dealer dealer;
    EXPECT_THAT(listOf(dealer), ElementsAreArray(ShapeTable::kAllIds));
}

struct ExclusionCase {
    std::vector<int32_t> excluded;
    std::vector<int32_t> expected;
};

// The cases cover plain exclusions, then a repeated id with the unknown ids 999 and 0, which must
// remove one 391 and nothing else, then a list cut down to 311 alone.
class DealListExclusion : public ::testing::TestWithParam<ExclusionCase> {};

TEST_P(DealListExclusion, RemovesTheFirstOccurrenceOfEachExcludedId)
{
    Dealer dealer;
    // Setting the exclusions comes first and the rebuild second, and the list is read only after
    // both.
    dealer.setExcludedShapes(GetParam().excluded);
    dealer.setCreateAbleBlockList();
    EXPECT_EQ(listOf(dealer), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DealListExclusion,
    ::testing::Values(
        ExclusionCase{{391, 753, 851, 852}, {131, 132, 243, 246, 247, 311, 421, 422, 533, 534, 641, 644, 645, 742}},
        ExclusionCase{{391, 391, 999, 0},
                      {131, 132, 243, 246, 247, 311, 421, 422, 533, 534, 641, 644, 645, 742, 753, 851, 852}},
        ExclusionCase{{131, 132, 243, 246, 247, 391, 421, 422, 533, 534, 641, 644, 645, 742, 753, 851, 852}, {311}}));

TEST(Deal, EqualTriplesAreRedrawnExceptSingleCells)
{
    Dealer dealer;
    Board board;
    // The first three draws give 641 three times and are rejected; the next three pick positions
    // 0, 1 and 2. draws counts triples, not numbers, hence 2 for six numbers.
    Random random = scriptedRandom({k641, k641, k641, 0, 1, 2});
    DealResult r = dealer.drawDPBlock(board, random);
    EXPECT_THAT(r.ids, ElementsAre(131, 132, 243));
    EXPECT_EQ(r.draws, 2);

    // Draws 5, 23 and 41 all leave 5 modulo 18, so each picks 311. An equal triple of single cells
    // is accepted at once, and the count starts again at 1 for the new call.
    random = scriptedRandom({k311, k311 + 18, k311 + 36});
    r = dealer.drawDPBlock(board, random);
    EXPECT_THAT(r.ids, ElementsAre(311, 311, 311)) << "draws are taken modulo the list size";
    EXPECT_EQ(r.draws, 1);
}

TEST(Deal, RedrawsUntilAtLeastOneIdFits)
{
    Dealer dealer;
    const Board board = fullBoardExcept({{3, 3}});
    // The first triple is not all equal, but neither 641 nor 644 fits into the single hole, so it
    // is drawn again. The second is kept because its 311 fits, although its other two ids do not.
    Random random = scriptedRandom({k641, k641, k644, k641, k311, k644});
    const DealResult r = dealer.drawDPBlock(board, random);
    EXPECT_THAT(r.ids, ElementsAre(641, 311, 644));
    EXPECT_EQ(r.draws, 2);
    EXPECT_FALSE(r.fallback);
}

TEST(Deal, OnABoardWithOneFreeSquareSomethingAlwaysFits)
{
    Dealer dealer;
    const Board board = fullBoardExcept({{6, 1}});
    Random::seedRandom(12345);
    Random random;
    for (int i = 0; i < 500; ++i) {
        const DealResult r = dealer.drawDPBlock(board, random);
        EXPECT_FALSE(r.fallback);
        bool fits = false;
        for (int32_t id : r.ids) fits = fits || board.isPlayAble(id);
        ASSERT_TRUE(fits) << i;
        // With one free square only the single cell can fit, so every accepted triple must contain
        // 311 in some slot.
        ASSERT_TRUE(r.ids[0] == 311 || r.ids[1] == 311 || r.ids[2] == 311);
    }
}

TEST(Deal, OnlySingleCellsLeftGivesThreeSingleCells)
{
    Dealer dealer;
    // Leaves 311 as the only entry. If the ban on equal triples also covered single cells, no draw
    // from this list could ever be accepted.
    dealer.setExcludedShapes({131, 132, 243, 246, 247, 391, 421, 422, 533, 534, 641, 644, 645, 742, 753, 851, 852});
    dealer.setCreateAbleBlockList();
    Random::seedRandom(1);
    Random random;
    const Board board;
    for (int i = 0; i < 50; ++i) EXPECT_THAT(dealer.drawDPBlock(board, random).ids, ElementsAre(311, 311, 311));
}

TEST(Deal, RedrawIsBoundedAndFallsBackToSingleCells)
{
    Dealer dealer;
    dealer.setExcludedShapes({311}); // only by hand: no single cell in the list
    dealer.setCreateAbleBlockList();
    const Board board = fullBoardExcept({{0, 0}});
    Random::seedRandom(3);
    Random random;
    // Without 311 in the list no triple can fill the one hole, so the dealer uses up all its
    // draws. The board still takes a single cell, so this is a fallback but not a dead board.
    const DealResult r = dealer.drawDPBlock(board, random);
    EXPECT_TRUE(r.fallback);
    EXPECT_FALSE(r.boardDead);
    EXPECT_EQ(r.draws, Dealer::kMaxDraws);
    EXPECT_THAT(r.ids, ElementsAre(311, 311, 311));
}

TEST(Deal, ABoardThatAcceptsNoCellIsReportedDead)
{
    Dealer dealer;
    const Board board = fullBoardExcept({});
    // An empty script yields 0 each time, so the draws are fixed and every triple would be 131
    // three times.
    Random random = scriptedRandom({});
    Tray tray;
    const DealResult r = dealer.createDPBlock(board, random, tray);
    EXPECT_TRUE(r.boardDead);
    EXPECT_EQ(tray[0].shapeId(), 311);
    EXPECT_FALSE(board.isPlayAble(tray));
}

TEST(Deal, CreateDPBlockRefillsTheWholeTray)
{
    Dealer dealer;
    Board board;
    Tray tray;
    // Slot 1 starts with the same shape that draw 6 deals, so only the lost coin shows that the
    // piece was really replaced.
    tray[1].createBlock(391);
    tray[1].setGold(true);
    Random random = scriptedRandom({0, 6, 17});
    dealer.createDPBlock(board, random, tray);
    EXPECT_EQ(tray[0].shapeId(), 131);
    EXPECT_EQ(tray[1].shapeId(), 391);
    EXPECT_FALSE(tray[1].isGold()) << "a new piece carries no coin";
    EXPECT_EQ(tray[2].shapeId(), 852);
    EXPECT_FALSE(tray.isNeedMoreDPBlock());
    // One empty slot is not tested here; the tray asks for more once all three are cleared.
    for (Piece& p : tray.candidates) p.clearBlock();
    EXPECT_TRUE(tray.isNeedMoreDPBlock());
}

TEST(Deal, EveryIdIsDealtWithEqualChance)
{
    Dealer dealer;
    const Board board;
    Random::seedRandom(99);
    Random random;
    std::map<int32_t, int> counts;
    const int deals = 20000;
    for (int i = 0; i < deals; ++i)
        for (int32_t id : dealer.drawDPBlock(board, random).ids) ++counts[id];
    ASSERT_EQ(counts.size(), 18u);
    // 60000 ids over 18 shapes give a mean of about 3333, so each count must lie between 3000 and
    // about 3667. The board is empty, so fitting never skews the draw.
    const double mean = deals * 3.0 / 18.0;
    for (auto [id, n] : counts) {
        EXPECT_GT(n, mean * 0.9) << id;
        EXPECT_LT(n, mean * 1.1) << id;
    }
}

} // namespace
} // namespace tess::rules
