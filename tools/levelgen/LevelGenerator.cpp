/*
 * Searches, stage by stage, for a level that the greedy bot wins about as often as the curve asks.
 * The tables are filled first, because playing a candidate reads them; then the stages run in
 * parallel, sharing one constant maker and writing to separate slots. For an ordinary stage the
 * maker takes a plan, moves its knob by quick runs, then confirms with the longer check. When a
 * plan fails at its loosest setting, the next alternative is tried.
 */
#include "tools/levelgen/LevelGenerator.h"

#include "tools/levelgen/DataTables.h"
#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/LevelDesigner.h"
#include "tools/levelgen/ParallelFor.h"
#include "tools/levelgen/Tutorial.h"

#include <cmath>

namespace tess::levelgen {
namespace {

// Knob k stands for tightness k / 16, so knob 4 builds the level at 0.25.
constexpr int kKnobSteps = 16;
constexpr int kAlternatives = 6;
// Half width of the accepted band: a target of 0.60 takes quick rates from 0.52 to 0.68.
constexpr double kBand = 0.08;

struct StageMaker {
    StageMaker(const GeneratorOptions& o, const LevelSet& t) : options(o), tables(t), designer(o.seed) {}

    const GeneratorOptions& options;
    const LevelSet& tables;
    LevelDesigner designer;
    GreedyBot bot;

    StageStats play(const std::string& bytes, int stage, int runs) const
    {
        return checkStage({bytes, tables.stageTable, tables.blockLevelTable}, stage, runs, bot);
    }

    // Fills `out` on failure too, so the caller can still report the last attempt.
    bool confirm(const std::string& bytes, int stage, GeneratedStage& out) const
    {
        out.final = play(bytes, stage, options.finalRuns);
        const bool proof = firstWin({bytes, tables.stageTable, tables.blockLevelTable}, stage, kProofRuns, bot) >= 0;
        out.confirmed = proof && out.final.winRate() >= minimumWinRate(stage);
        return out.confirmed;
    }

    std::string make(int stage, GeneratedStage& out) const
    {
        out.stage = stage;
        if (findTutorial(stage)) {
            std::string bytes = rules::serializeLevelFile(LevelDesigner::buildTutorial(stage));
            confirm(bytes, stage, out);
            return bytes;
        }
        const double target = targetWinRate(stage);
        std::string last; // kept when nothing can be confirmed; `out` describes it
        for (int alt = 0; alt < kAlternatives; ++alt) {
            const LevelPlan plan = designer.plan(stage, alt);
            auto bytesAt = [&](int knob) {
                return rules::serializeLevelFile(designer.build(plan, double(knob) / kKnobSteps));
            };
            auto rateAt = [&](int knob) { return play(bytesAt(knob), stage, options.quickRuns).winRate(); };

            int knob = static_cast<int>(std::lround(difficulty(stage) * kKnobSteps));
            double rate = rateAt(knob);
            while (rate < target - kBand && knob > 0) rate = rateAt(--knob);
            // Tighten only after looking one step ahead. With a target of 0.60, a rate of 0.75 and
            // a next step at 0.45, the knob stays, since too easy is preferred to too hard.
            while (rate > target + kBand && knob < kKnobSteps) {
                const double harder = rateAt(knob + 1);
                if (harder < target - kBand) break;
                ++knob;
                rate = harder;
            }
            // Confirm with the full check, loosening while it falls short.
            for (; knob >= 0; --knob) {
                std::string bytes = bytesAt(knob);
                out.alternative = alt;
                out.tightness = double(knob) / kKnobSteps;
                if (confirm(bytes, stage, out)) return bytes;
                // Kept together with `out`, so the bytes returned after a total failure match the
                // report.
                last = std::move(bytes);
            }
        }
        return last;
    }
};

} // namespace

LevelSet generateLevels(const GeneratorOptions& options, std::vector<GeneratedStage>& report)
{
    LevelSet set;
    set.blockLevelTable = blockLevelTableText();
    set.stageTable = stageTableText();
    set.classicTable = classicTableText();
    // Both vectors get their full size before the threads start, so each job assigns its own
    // element and nothing reallocates.
    set.levels.assign(static_cast<std::size_t>(options.stages), {});
    report.assign(static_cast<std::size_t>(options.stages), {});
    const StageMaker maker(options, set);
    parallelFor(options.stages, options.threads, [&](int i) {
        set.levels[static_cast<std::size_t>(i)] = maker.make(i + 1, report[static_cast<std::size_t>(i)]);
    });
    return set;
}

} // namespace tess::levelgen
