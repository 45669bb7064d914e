/*
 * Turns a stage number into its difficulty, piece level, stone lives and win rates, by formula or
 * by step tables.
 */
#include "tools/levelgen/DifficultyCurve.h"

#include "tools/levelgen/Tutorial.h"

#include <algorithm>
#include <cmath>

namespace tess::levelgen {

bool isBreather(int stage) noexcept { return stage > 10 && stage % 10 == 1; }

double difficulty(int stage) noexcept
{
    // A power below 1 rises fastest in the early stages.
    const double base = std::pow((stage - 1) / double(kStageCount - 1), 0.7);
    // Within each ten stages this goes from -0.05 to +0.05; stage 11 drops back and loses 0.08
    // more, stage 51 0.18.
    const double climb = ((stage - 1) % 10) / 9.0 * 0.10 - 0.05;
    double d = base * 0.9 + climb;
    if (isBreather(stage)) d -= stage % 50 == 1 ? 0.18 : 0.08;
    return std::clamp(d, 0.0, 1.0);
}

int32_t pieceLevelFor(int stage) noexcept
{
    constexpr int kFirstStage[kPieceLevelCount] = {1, 21, 61, 121, 201, 351, 551};
    int32_t level = 1;
    // The last start reached wins, so starts must ascend: stage 130 gives level 4.
    for (int i = 0; i < kPieceLevelCount; ++i)
        if (stage >= kFirstStage[i]) level = i + 1;
    return level;
}

LifeRange lifeRangeFor(int stage) noexcept
{
    if (stage <= 50) return {1, 1};
    if (stage <= 150) return {1, 2};
    if (stage <= 300) return {1, 3};
    if (stage <= 500) return {2, 3};
    if (stage <= 750) return {2, 4};
    return {3, 4};
}

double targetWinRate(int stage) noexcept
{
    if (findTutorial(stage)) return 0.98;
    // Keeps the target at least 0.08 above the minimum, so 0.88 or more up to stage 20.
    return std::max(minimumWinRate(stage) + 0.08, 0.97 - 0.52 * difficulty(stage));
}

double minimumWinRate(int stage) noexcept
{
    if (findTutorial(stage)) return 0.90;
    if (stage <= 20) return 0.80;
    return 0.30;
}

} // namespace tess::levelgen
