/*
 * Links a classic score to a piece level and applies that level to the dealer. loadClassicInfo()
 * fills the table once and sets the start level; refreshClassicLevel() then looks up later scores
 * in the filled table. Reading appends, so a table passed in twice holds its rows twice.
 */
#include "gameplay/data/ClassicData.h"

#include "gameplay/data/BlockLevelData.h"
#include "gameplay/data/TextTable.h"

namespace tess::rules {

int32_t ClassicTable::levelForScore(int32_t score) const
{
    int32_t t = 0;
    // With thresholds 0, 100, 300 and score 250 the walk stops at 300 and leaves t at 100.
    for (int32_t threshold : classicThresholds) {
        if (threshold > score) break;
        t = threshold;
    }
    const auto it = classicLevels.find(t);
    return it == classicLevels.end() ? 0 : it->second;
}

int32_t readClassicTable(std::string_view bytes, int32_t score, ClassicTable& table)
{
    if (bytes.empty()) return -1;
    int32_t startLevel = 0;
    for (const auto& fields : parseTable(bytes)) {
        if (fields.size() < 2) continue;
        const int32_t threshold = atoiField(fields[0]);
        const int32_t level = atoiField(fields[1]);
        table.classicThresholds.push_back(threshold);
        // A repeated threshold keeps its first level here, while startLevel below follows the last
        // matching row. Rows 100|2 and 100|5 at score 150 start at 5, but levelForScore() gives 2.
        table.classicLevels.try_emplace(threshold, level);
        if (threshold <= score) startLevel = level;
    }
    return startLevel;
}

bool loadClassicInfo(std::string_view classicBytes, std::string_view blockLevelBytes, int32_t score,
                     ClassicTable& table, Dealer& dealer)
{
    if (classicBytes.empty()) return false;
    const int32_t startLevel = readClassicTable(classicBytes, score, table);
    loadBlockLevelInfo(blockLevelBytes, startLevel, dealer);
    return true;
}

bool refreshClassicLevel(const ClassicTable& table, std::string_view blockLevelBytes, int32_t score, Dealer& dealer)
{
    const int32_t level = table.levelForScore(score);
    // An unchanged level skips the reload, so the deal list is not rebuilt after every drop.
    if (level == dealer.blockLevel()) return false;
    loadBlockLevelInfo(blockLevelBytes, level, dealer);
    return true;
}

} // namespace tess::rules
