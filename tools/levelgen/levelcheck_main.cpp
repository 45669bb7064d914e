// levelcheck: plays every committed stage many times with the bot and reports the curve.
// Usage: levelcheck [--res DIR] [--runs N] [--threads N] [--stages N] [--csv FILE] [--png FILE]
// Exit status 1 when a stage is won less often than its minimum.
#include "tools/levelgen/CurvePlot.h"
#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/ParallelFor.h"
#include "tools/levelgen/ToolArgs.h"
#include "tools/levelgen/Validation.h"

#include <chrono>
#include <cstdio>
#include <fstream>

using namespace tess::levelgen;

// Options are checked before anything is loaded, and the set is loaded before any game is played.
// Status 2 means that no stage was checked, while 1 is kept for stages that were played and fell
// short.
int main(int argc, char** argv)
{
    const ToolArgs args(argc, argv);
    if (const std::string bad = args.unknown("res runs threads stages csv png help");
        !bad.empty() || args.has("help")) {
        std::fprintf(stderr,
                     "usage: levelcheck [--res DIR] [--runs N] [--threads N] [--stages N] [--csv FILE] [--png FILE]\n");
        // An empty `bad` here means that help was asked for and no option was unknown, which is
        // not an error.
        return bad.empty() ? 0 : 2;
    }
    const std::string resDir = args.text("res", "resources/res");
    const int runs = static_cast<int>(args.number("runs", 200));
    const int threads = static_cast<int>(args.number("threads", defaultThreads()));
    std::string error;
    const auto set = LevelSet::load(resDir, static_cast<int>(args.number("stages", kStageCount)), error);
    if (!set) {
        std::fprintf(stderr, "levelcheck: %s\n", error.c_str());
        return 2;
    }

    // The steady clock is unaffected by changes to the system time; the measured span covers the
    // bot games only, not loading or plotting.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<StageStats> stats = checkAll(*set, runs, threads);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Counts the stages that fall short; this number alone decides between status 0 and 1 at the
    // end.
    int below = 0;
    for (const StageStats& s : stats)
        if (s.winRate() < minimumWinRate(s.stage)) {
            ++below;
            std::printf("stage %d: win rate %.3f below its minimum %.2f\n", s.stage, s.winRate(),
                        minimumWinRate(s.stage));
        }
    const std::string csvPath = args.text("csv", "/tmp/level_curve.csv");
    // The temporary stream closes at the end of this statement, so the CSV is flushed before the
    // plot is made.
    std::ofstream(csvPath) << curveCsv(stats);
    const std::string pngPath = args.text("png", "/tmp/level_curve.png");
    // A plot that cannot be saved is reported but leaves the exit status alone, since the curve
    // itself has been checked.
    if (!plotCurve(stats).save(pngPath)) std::fprintf(stderr, "levelcheck: cannot write %s\n", pngPath.c_str());

    const CurveSummary sum = summarize(stats);
    std::printf("levelcheck: %d levels checked, %d runs each, %.1f s on %d threads\n", sum.levels, runs, seconds,
                threads);
    std::printf("  lowest win rate %.3f (stage %d), median win rate %.3f\n", sum.lowestWinRate, sum.lowestStage,
                sum.medianWinRate);
    std::printf("  slowest level: stage %d, %.1f mean moves\n", sum.slowestStage, sum.slowestMeanMoves);
    std::printf("  %d below their minimum; curve %s, plot %s\n", below, csvPath.c_str(), pngPath.c_str());
    return below == 0 ? 0 : 1;
}
