/*
 * Finds a stage's row and hands its life bounds to the caller and its piece level to the dealer by
 * way of loadBlockLevelInfo().
 */
#include "gameplay/data/StageData.h"

#include "gameplay/data/BlockLevelData.h"
#include "gameplay/data/TextTable.h"

#include <algorithm>

namespace tess::rules {

std::optional<StageRow> findStageRow(std::string_view bytes, int32_t stage)
{
    for (const auto& fields : parseTable(bytes)) {
        if (fields.size() < 4) continue;
        if (atoiField(fields[0]) != stage) continue;
        StageRow row;
        row.stage = stage;
        row.pieceLevel = atoiField(fields[1]);
        row.lifeMin = std::max(1, atoiField(fields[2]));
        // Fields 3 and 2 give the bounds 3 and 3; 0 and -1 give 1 and 1. loadMap() divides by max
        // - min + 1 and relies on this order to keep that above zero.
        row.lifeMax = std::max(row.lifeMin, std::max(1, atoiField(fields[3])));
        return row;
    }
    return std::nullopt;
}

bool loadStageInfo(std::string_view stageBytes, std::string_view blockLevelBytes, int32_t stage, int32_t* lifeMin,
                   int32_t* lifeMax, Dealer& dealer)
{
    if (stageBytes.empty()) return false;
    int32_t pieceLevel = 0;
    if (const std::optional<StageRow> row = findStageRow(stageBytes, stage)) {
        // Either pointer may be null when the caller does not want that bound.
        if (lifeMin) *lifeMin = row->lifeMin;
        if (lifeMax) *lifeMax = row->lifeMax;
        pieceLevel = row->pieceLevel;
    }
    // Runs even without a stage row, so the dealer moves to level 0's exclusions instead of
    // keeping the last stage's.
    loadBlockLevelInfo(blockLevelBytes, pieceLevel, dealer);
    return true;
}

} // namespace tess::rules
