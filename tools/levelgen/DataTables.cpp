#include "tools/levelgen/DataTables.h"

#include "tools/levelgen/DifficultyCurve.h"

#include <array>
#include <string_view>

namespace tess::levelgen {
namespace {

// Shapes left out per piece level: first the 3 x 3, the long lines, the 5-cell corner, the S
// pieces and the J; each level lets more in, level 7 deals all eighteen.
constexpr std::array<std::string_view, kPieceLevelCount> kExcluded{
    "391,753,851,852,644,645,742,246,247",
    "391,753,851,852,742,246,247",
    "391,753,851,852,246,247",
    "391,851,852,246,247",
    "851,852,246,247",
    "851,852",
    "0",
};

struct ClassicStep {
    int score;
    int level;
};
constexpr std::array<ClassicStep, kPieceLevelCount> kClassicSteps{
    {{0, 1}, {300, 2}, {800, 3}, {1500, 4}, {2500, 5}, {4000, 6}, {6000, 7}}};

} // namespace

std::string blockLevelTableText()
{
    std::string out = "BlockLevel|ExceptBlock\n";
    for (int i = 0; i < kPieceLevelCount; ++i)
        out += std::to_string(i + 1) + "|" + std::string(kExcluded[static_cast<std::size_t>(i)]) + "\n";
    return out;
}

std::string stageTableText()
{
    std::string out = "Stage|BlockLevel|LifeMin|LifeMax\n";
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const LifeRange life = lifeRangeFor(stage);
        out += std::to_string(stage) + "|" + std::to_string(pieceLevelFor(stage)) + "|" + std::to_string(life.lifeMin) +
               "|" + std::to_string(life.lifeMax) + "\n";
    }
    return out;
}

std::string classicTableText()
{
    std::string out = "Score|BlockLevel\n";
    for (const ClassicStep& step : kClassicSteps)
        out += std::to_string(step.score) + "|" + std::to_string(step.level) + "\n";
    return out;
}

} // namespace tess::levelgen
