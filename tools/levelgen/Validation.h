#pragma once
// Validation: many bot games of a stage and what they show (win rate, mean drops), per stage or
// over a whole LevelSet on all cores. Runs use fixed seeds (runSeed), so a check is repeatable.

#include "tools/levelgen/GreedyBot.h"
#include "tools/levelgen/LevelSet.h"

#include <string>
#include <vector>

namespace tess::levelgen {

// Runs 0 .. kProofRuns - 1 of every stage must hold a win: the generator makes sure of it and
// the CI check replays them.
inline constexpr int kProofRuns = 8;

struct StageStats {
    int stage = 0;
    int runs = 0;
    int wins = 0;
    double meanMoves = 0.0; // over all runs, won or lost
    double winRate() const noexcept { return runs > 0 ? double(wins) / runs : 0.0; }
};

// Runs firstRun .. firstRun + runs - 1 of `stage`.
StageStats checkStage(const rules::LevelData& data, int stage, int runs, const GreedyBot& bot, int firstRun = 0);
// The first run (from 0) the bot wins, or -1 when none of the first `maxRuns` is won.
int firstWin(const rules::LevelData& data, int stage, int maxRuns, const GreedyBot& bot);
// checkStage for stages 1 .. set.levels.size(), in parallel.
std::vector<StageStats> checkAll(const LevelSet& set, int runs, int threads);

struct CurveSummary {
    int levels = 0;
    double lowestWinRate = 0.0;
    int lowestStage = 0;
    double medianWinRate = 0.0;
    double slowestMeanMoves = 0.0; // most drops on average
    int slowestStage = 0;
};
CurveSummary summarize(const std::vector<StageStats>& stats);
std::string curveCsv(const std::vector<StageStats>& stats);

} // namespace tess::levelgen
