#pragma once
// Reader of "res/data/Stage_Data.csv": per stage, the piece level and the bounds of
// the random lives of stones and tiles. Takes the files' bytes.

#include "gameplay/rules/Dealer.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tess::rules {

inline constexpr std::string_view kStageDataPath = "res/data/Stage_Data.csv";

struct StageRow {
    int32_t stage = 0;
    int32_t pieceLevel = 0;
    int32_t lifeMin = 1; // field 3, at least 1
    int32_t lifeMax = 1; // field 4, at least 1 and at least lifeMin
};

// The first row for `stage` among the lines with all four fields; nullopt without one.
std::optional<StageRow> findStageRow(std::string_view bytes, int32_t stage);

// GameScene::loadStageInfo(stage, lifeMin, lifeMax): empty stage bytes change nothing and
// return false; otherwise lifeMin / lifeMax come from the row (kept without a row) and
// loadBlockLevelInfo runs for the row's piece level (0 without a row) on `blockLevelBytes`.
// A row whose field 4 is below field 3 gives lifeMax = lifeMin (the format forbids it).
bool loadStageInfo(std::string_view stageBytes, std::string_view blockLevelBytes, int32_t stage, int32_t* lifeMin,
                   int32_t* lifeMax, Dealer& dealer);

} // namespace tess::rules
