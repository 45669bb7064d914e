/*
 * Feeds handOutCoins a score, the score already paid out in coins and the cell counts of three
 * pieces, then checks which slots get a coin and the new paid score. Random draws come from a
 * source the test sets, so ties between equal pieces have a known outcome.
 */
#include "gameplay/modes/ClassicCoins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Case {
    const char* name;
    int32_t score;
    // The part of the score that earlier coins have used up; only points above it can earn more.
    int32_t coinScore;
    std::array<int, 3> cells;
    long draw; // every random draw returns this
    int32_t newCoinScore;
    // In the order the coins were given, not sorted by slot.
    std::vector<int> slots;
};

TEST(ClassicCoinsTest, OneCoinPer50PointsAtMostThreeLargestPiecesFirst)
{
    // At 240 points with 0 paid, four coins are due, but three are given and 150 is paid; the next
    // deal has 90 left, gives one and pays up to 200. With sizes 4, 4, 1 and draw 1, the tie goes
    // to slot 1 first, which leaves slot 0 for the second coin.
    const Case cases[] = {
        {"49 after the first deal", 49, 0, {1, 1, 1}, 0, 0, {}},
        {"50", 50, 0, {1, 1, 1}, 0, 50, {0}},
        {"jump 40 -> 240 capped at three", 240, 0, {1, 1, 1}, 0, 150, {0, 1, 2}},
        {"the next deal at 240", 240, 150, {1, 1, 1}, 0, 200, {0}},
        {"5, 3, 3 one coin", 50, 0, {5, 3, 3}, 1, 50, {0}},
        {"5, 3, 3 second coin, first draw", 100, 0, {5, 3, 3}, 0, 100, {0, 1}},
        {"5, 3, 3 second coin, other draw", 100, 0, {5, 3, 3}, 1, 100, {0, 2}},
        {"4, 4, 1 two coins", 100, 0, {4, 4, 1}, 1, 100, {1, 0}},
        {"largest is last", 50, 0, {1, 2, 9}, 0, 50, {2}},
        {"three sizes in order", 150, 0, {2, 9, 5}, 0, 150, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tess::rules::Random random;
        random.setSource([&c] { return c.draw; });
        const CoinDeal deal = handOutCoins(c.score, c.coinScore, c.cells, random);
        EXPECT_EQ(deal.coinScore, c.newCoinScore);
        EXPECT_EQ(std::vector<int>(deal.slots.begin(), deal.slots.end()), c.slots);
    }
}

TEST(ClassicCoinsTest, EqualPiecesShareTheirCoinsAtRandom)
{
    std::array<int, 3> seen{};
    long draw = 0;
    tess::rules::Random random;
    // The draws count up from 0, so six deals of one coin among three equal pieces must reach each
    // slot twice.
    random.setSource([&draw] { return draw++; });
    for (int i = 0; i < 6; ++i) {
        const CoinDeal deal = handOutCoins(50, 0, {3, 3, 3}, random);
        ASSERT_EQ(deal.slots.size(), 1u);
        ++seen[static_cast<size_t>(deal.slots[0])];
    }
    EXPECT_EQ(seen, (std::array<int, 3>{2, 2, 2}));
}

} // namespace
