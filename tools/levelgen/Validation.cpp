/*
 * Plays bot games of a stage and condenses the outcome. checkStage counts wins and drops, checkAll
 * runs it for each stage of a set, and summarize and curveCsv turn the resulting vector into key
 * figures and text. A game's seed comes from its stage and run number, so firstWin and checkStage
 * play the same game for the same run.
 */
#include "tools/levelgen/Validation.h"

#include "tools/levelgen/LevelRun.h"
#include "tools/levelgen/ParallelFor.h"

#include <algorithm>
#include <cstdio>

namespace tess::levelgen {

StageStats checkStage(const rules::LevelData& data, int stage, int runs, const GreedyBot& bot, int firstRun)
{
    StageStats s;
    s.stage = stage;
    long moves = 0;
    for (int run = firstRun; run < firstRun + runs; ++run) {
        const RunResult r = playStage(data, stage, runSeed(stage, run), bot);
        s.wins += r.won;
        moves += r.moves;
        ++s.runs;
    }
    s.meanMoves = s.runs > 0 ? double(moves) / s.runs : 0.0;
    return s;
}

int firstWin(const rules::LevelData& data, int stage, int maxRuns, const GreedyBot& bot)
{
    for (int run = 0; run < maxRuns; ++run)
        if (playStage(data, stage, runSeed(stage, run), bot).won) return run;
    return -1;
}

std::vector<StageStats> checkAll(const LevelSet& set, int runs, int threads)
{
    const int stages = static_cast<int>(set.levels.size());
    // Sized before the loop starts, so each parallel task writes only its own element and needs no
    // lock; stage i + 1 lands at index i.
    std::vector<StageStats> stats(static_cast<std::size_t>(stages));
    const GreedyBot bot;
    parallelFor(stages, threads,
                [&](int i) { stats[static_cast<std::size_t>(i)] = checkStage(set.data(i + 1), i + 1, runs, bot); });
    return stats;
}

CurveSummary summarize(const std::vector<StageStats>& stats)
{
    CurveSummary sum;
    sum.levels = static_cast<int>(stats.size());
    if (stats.empty()) return sum;
    std::vector<double> rates;
    // Above any real win rate, so the first stage always replaces it; the strict comparison then
    // keeps the earliest stage on a tie.
    sum.lowestWinRate = 2.0;
    for (const StageStats& s : stats) {
        rates.push_back(s.winRate());
        if (s.winRate() < sum.lowestWinRate) {
            sum.lowestWinRate = s.winRate();
            sum.lowestStage = s.stage;
        }
        if (s.meanMoves > sum.slowestMeanMoves) {
            sum.slowestMeanMoves = s.meanMoves;
            sum.slowestStage = s.stage;
        }
    }
    std::sort(rates.begin(), rates.end());
    const std::size_t n = rates.size();
    // An even count averages the two middle rates: 0.2, 0.4, 0.6 and 0.9 give 0.5.
    sum.medianWinRate = n % 2 ? rates[n / 2] : (rates[n / 2 - 1] + rates[n / 2]) / 2;
    return sum;
}

std::string curveCsv(const std::vector<StageStats>& stats)
{
    std::string out = "stage,runs,wins,win_rate,mean_moves\n";
    char line[96];
    for (const StageStats& s : stats) {
        std::snprintf(line, sizeof line, "%d,%d,%d,%.4f,%.2f\n", s.stage, s.runs, s.wins, s.winRate(), s.meanMoves);
        out += line;
    }
    return out;
}

} // namespace tess::levelgen
