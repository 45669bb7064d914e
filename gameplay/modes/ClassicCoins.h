#pragma once
#include <array>
#include <cstdint>
#include "gameplay/rules/FixedList.h"
#include "gameplay/rules/Random.h"

// The coin hand-out of classic mode after a deal: one coin per 50 points scored since the last
// hand-out (at most three a deal), given to the largest pieces first. Pure; draws from Random
// only to break ties among equal pieces.
struct CoinDeal {
    int32_t coinScore = 0;                // the new coinScore
    tess::rules::FixedList<int, 3> slots; // tray slots that get a coin, in hand-out order
};

inline constexpr int32_t kCoinStep = 50;
inline constexpr int kMaxCoinsPerDeal = 3;

CoinDeal handOutCoins(int32_t score, int32_t coinScore, const std::array<int, 3>& cellCounts,
                      tess::rules::Random& random);
