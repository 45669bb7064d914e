#pragma once
// LevelDesigner: builds the level file of a stage. The six tutorial boards are drawn for their
// lessons; every other stage is a motif from the library, mirrored or turned, coloured by a
// symmetric scheme, with its mission kind chosen from the seed. One knob, the tightness
// (0 easiest .. 1 hardest), sets the score target, the number of stones or tiles kept and the
// colour targets; the generator turns it until its bot wins the stage as often as the curve
// asks. Deterministic: the same seed, stage and tightness give the same file.

#include "gameplay/data/LevelFile.h"

#include <array>
#include <cstdint>

namespace tess::levelgen {

struct LevelPlan {
    int stage = 0;
    int32_t missionType = 1;
    int motif = 0;
    int symmetry = 0;
    int colourScheme = 0;
    std::array<int32_t, 3> palette{}; // colours 1..8 of the blocks
    int32_t accent = 1;               // colour of feature blocks (score and colour missions)
    uint64_t salt = 0;                // order in which features are thinned
};

class LevelDesigner {
public:
    explicit LevelDesigner(uint64_t seed) : _seed(seed) {}

    // The structure of a stage's level (alternative > 0 picks another motif for a retry).
    LevelPlan plan(int stage, int alternative = 0) const;
    // The level file of a plan at a tightness in 0..1 (tutorial stages ignore both).
    rules::LevelFile build(const LevelPlan& plan, double tightness) const;
    static rules::LevelFile buildTutorial(int stage);

private:
    uint64_t _seed;
};

// The colours the piece level's deal can place (shape id / 100), bit k set for colour k.
uint32_t dealableColours(int32_t pieceLevel);

} // namespace tess::levelgen
