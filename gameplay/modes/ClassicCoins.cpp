/*
 * Works out how many coins the score has earned since the last hand-out and which tray slots get
 * them. Slots are sorted by cell count and split into groups of equal size; each coin then takes a
 * random slot from the first group that still has one.
 */
#include "gameplay/modes/ClassicCoins.h"

#include <algorithm>
#include <utility>

namespace {

using Group = tess::rules::FixedList<int, 3>;

// Slots by cell count, largest first; equal counts keep their order.
std::array<int, 3> largestFirst(const std::array<int, 3>& counts)
{
    std::array<int, 3> order{0, 1, 2};
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = i + 1; j < order.size(); ++j)
            if (counts[static_cast<size_t>(order[j])] > counts[static_cast<size_t>(order[i])])
                std::swap(order[i], order[j]);
    return order;
}

// Runs of equal counts in that order: the largest pieces, the next, the rest.
std::array<Group, 3> groupBySize(const std::array<int, 3>& order, const std::array<int, 3>& counts)
{
    // Counts {4, 9, 4} give the groups {1}, {0, 2} and an empty third one.
    std::array<Group, 3> groups;
    size_t g = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const bool newRun = i > 0 && counts[static_cast<size_t>(order[i])] != counts[static_cast<size_t>(order[i - 1])];
        if (newRun && g + 1 < groups.size()) ++g;
        groups[g].push_back(order[i]);
    }
    return groups;
}

int takeRandom(Group& group, tess::rules::Random& random)
{
    // The group must not be empty, since its size is the divisor. One number is drawn per call,
    // even for a group of one, which matters for repeatable games.
    const auto pick = static_cast<size_t>(random.next() % static_cast<long>(group.size()));
    const int slot = group[pick];
    Group rest;
    for (size_t i = 0; i < group.size(); ++i)
        if (i != pick) rest.push_back(group[i]);
    group = rest;
    return slot;
}

} // namespace

CoinDeal handOutCoins(int32_t score, int32_t coinScore, const std::array<int, 3>& cellCounts,
                      tess::rules::Random& random)
{
    CoinDeal deal;
    deal.coinScore = coinScore;
    if (score - coinScore < kCoinStep) return deal;
    const int coins = std::min((score - coinScore) / kCoinStep, kMaxCoinsPerDeal);
    // Only paid steps are counted. Score 270 with coinScore 100 gives 3 coins and 250, so 20
    // points carry over; score 500 also gives 3 coins and 250, leaving 250 points for later deals.
    deal.coinScore = coinScore + coins * kCoinStep;
    std::array<Group, 3> groups = groupBySize(largestFirst(cellCounts), cellCounts);
    for (int c = 0; c < coins; ++c) {
        for (Group& group : groups) {
            if (group.empty()) continue;
            deal.slots.push_back(takeRandom(group, random));
            // Each coin takes one slot, and three slots cover the three coins at most, so no slot
            // gets two.
            break;
        }
    }
    return deal;
}
