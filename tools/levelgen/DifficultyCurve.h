#pragma once
// DifficultyCurve: how hard each of the 1000 stages is meant to be. A rising base with a small
// climb inside every ten stages and a breather after each milestone (every 10th stage, deeper
// after every 50th); from it the piece level, the stone and tile life range and the win rate
// the generator aims its bot at. Pure functions.

#include <cstdint>

namespace tess::levelgen {

inline constexpr int kStageCount = 1000;
inline constexpr int kPieceLevelCount = 7; // level 7 deals all eighteen shapes

struct LifeRange {
    int32_t lifeMin;
    int32_t lifeMax;
};

// 0 (easiest) .. 1 (hardest).
double difficulty(int stage) noexcept;
int32_t pieceLevelFor(int stage) noexcept;
LifeRange lifeRangeFor(int stage) noexcept;
// The share of bot runs a stage should be won in; the generator tunes toward it.
double targetWinRate(int stage) noexcept;
// The lowest share any stage may be won in (tutorials and the first stages ask for more).
double minimumWinRate(int stage) noexcept;
// A milestone breather: the stage after every 10th.
bool isBreather(int stage) noexcept;

} // namespace tess::levelgen
