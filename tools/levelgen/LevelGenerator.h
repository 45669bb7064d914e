#pragma once
// LevelGenerator: makes the whole LevelSet from a seed. The tables come from the curve; each
// stage's level is designed, played quickly by the bot, loosened or tightened until its win
// rate sits in the curve's band, then confirmed with a full check (at least the stage's
// minimum win rate, and a win among the proof runs); a stage that cannot be confirmed gets
// another motif. Stages are made in parallel; the result depends only on the options.

#include "tools/levelgen/LevelSet.h"
#include "tools/levelgen/Validation.h"

#include <cstdint>
#include <vector>

namespace tess::levelgen {

struct GeneratorOptions {
    uint64_t seed = 0;
    int stages = 1000;
    int quickRuns = 48;
    int finalRuns = 200;
    int threads = 1;
};

struct GeneratedStage {
    int stage = 0;
    int alternative = 0;    // motif retries used
    double tightness = 0.0; // knob of the accepted level
    StageStats final;       // the confirming check
    bool confirmed = false; // met the minimum win rate and won a proof run
};

LevelSet generateLevels(const GeneratorOptions& options, std::vector<GeneratedStage>& report);

} // namespace tess::levelgen
