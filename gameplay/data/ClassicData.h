#pragma once
// Reader of "res/data/Classic_Data.csv" and the level lookup of classic mode:
// score thresholds in file order and threshold -> piece level (first row wins).

#include "gameplay/rules/Dealer.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace tess::rules {

inline constexpr std::string_view kClassicDataPath = "res/data/Classic_Data.csv";

struct ClassicTable {
    std::vector<int32_t> classicThresholds;
    std::map<int32_t, int32_t> classicLevels;

    // The piece level a classic score plays at: the level of the last threshold not above `score`,
    // walking in file order and stopping at the first greater one (threshold 0 below that).
    // A table without the needed threshold gives level 0.
    int32_t levelForScore(int32_t score) const;
};

// Appends the table's rows to `table` and returns the start level for `score` (field 2 of the
// last row in file order whose threshold is at most `score`; 0 when none). Lines without
// field 2 are skipped. Empty bytes leave the table as it is and return -1.
int32_t readClassicTable(std::string_view bytes, int32_t score, ClassicTable& table);

// GameScene::loadClassicInfo(score): empty classic bytes change nothing and return false;
// otherwise the table is read and loadBlockLevelInfo(start level) runs on `blockLevelBytes`.
bool loadClassicInfo(std::string_view classicBytes, std::string_view blockLevelBytes, int32_t score,
                     ClassicTable& table, Dealer& dealer);

// After a classic drop: when the level for `score` differs from the dealer's piece
// level, loadBlockLevelInfo(level). Returns true when the level changed.
bool refreshClassicLevel(const ClassicTable& table, std::string_view blockLevelBytes, int32_t score, Dealer& dealer);

} // namespace tess::rules
