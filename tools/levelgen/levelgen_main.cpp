// levelgen: writes the stage content (the three tables and res/map/0001.dat .. 1000.dat) from a
// seed. Usage: levelgen [--seed N] [--res DIR] [--threads N] [--stages N] [--quick-runs N]
//                       [--final-runs N] [--report FILE]
#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/ParallelFor.h"
#include "tools/levelgen/ToolArgs.h"

#include <chrono>
#include <cstdio>
#include <fstream>

using namespace tess::levelgen;

// The levels are generated in memory first, then written, then reported on. A usage error gives
// status 2; a failed write or an unconfirmed stage gives 1.
int main(int argc, char** argv)
{
    const ToolArgs args(argc, argv);
    if (const std::string bad = args.unknown("seed res threads stages quick-runs final-runs report help");
        !bad.empty() || args.has("help")) {
        std::fprintf(stderr, "usage: levelgen [--seed N] [--res DIR] [--threads N] [--stages N] [--quick-runs N] "
                             "[--final-runs N] [--report FILE]\n");
        return bad.empty() ? 0 : 2;
    }
    GeneratorOptions options;
    // A negative number wraps round to a large unsigned seed, -1 becoming 2^64 - 1, and the
    // closing line prints that wrapped value.
    options.seed = static_cast<uint64_t>(args.number("seed", 20240611));
    options.stages = static_cast<int>(args.number("stages", kStageCount));
    options.quickRuns = static_cast<int>(args.number("quick-runs", 48));
    options.finalRuns = static_cast<int>(args.number("final-runs", 200));
    options.threads = static_cast<int>(args.number("threads", defaultThreads()));
    const std::string resDir = args.text("res", "resources/res");

    const auto start = std::chrono::steady_clock::now();
    std::vector<GeneratedStage> report;
    // Returns the levels and fills `report` with the figures for them; the loops below read only
    // the report, so it must be filled first.
    const LevelSet set = generateLevels(options, report);
    std::string error;
    // On failure the program stops here, before any statistics or report file.
    if (!set.write(resDir, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    int unconfirmed = 0, retried = 0;
    for (const GeneratedStage& g : report) {
        // The comparisons add as 0 or 1. The two counts are independent: a stage with an
        // alternative above 0 can also be unconfirmed and then appears in both.
        unconfirmed += !g.confirmed;
        retried += g.alternative > 0;
        if (!g.confirmed)
            std::printf("stage %d not confirmed: win rate %.2f (minimum %.2f)\n", g.stage, g.final.winRate(),
                        minimumWinRate(g.stage));
    }
    // Written whether or not stages were confirmed, so the figures of a failed run can be
    // examined. Given without a value, the option reads as "1", which becomes the file name.
    if (args.has("report")) {
        std::ofstream out(args.text("report", ""));
        out << "stage,alternative,tightness,target_win_rate,win_rate,mean_moves,confirmed\n";
        for (const GeneratedStage& g : report)
            out << g.stage << ',' << g.alternative << ',' << g.tightness << ',' << targetWinRate(g.stage) << ','
                << g.final.winRate() << ',' << g.final.meanMoves << ',' << g.confirmed << '\n';
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("levelgen: seed %llu, %d stages written to %s in %.1f s on %d threads; %d needed another motif, %d "
                "unconfirmed\n",
                static_cast<unsigned long long>(options.seed), options.stages, resDir.c_str(), seconds, options.threads,
                retried, unconfirmed);
    // The level files are already in place at this point, so status 1 can also mean that they were
    // written but some stage was not confirmed.
    return unconfirmed == 0 ? 0 : 1;
}
