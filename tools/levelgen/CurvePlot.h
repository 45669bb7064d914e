#pragma once
// CurvePlot: the validator's picture of the level curve: win rate (blue, left scale 0..100%)
// and mean drops (orange, right scale) by stage, with the 30% floor and the tutorial stages
// marked.

#include "tools/levelgen/PngImage.h"
#include "tools/levelgen/Validation.h"

#include <vector>

namespace tess::levelgen {

PngImage plotCurve(const std::vector<StageStats>& stats);

} // namespace tess::levelgen
