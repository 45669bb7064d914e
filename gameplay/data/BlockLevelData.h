#pragma once
// Reader of "res/data/BlockLv_Data.csv": which shapes a piece level excludes.
// Takes the file's bytes (the engine layer reads the file); sets the Dealer's excluded shapes.

#include "gameplay/rules/Dealer.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tess::rules {

inline constexpr std::string_view kBlockLevelDataPath = "res/data/BlockLv_Data.csv";

// The excluded ids of the first row for `level` (311 left out, nothing when the first id reads
// as 0); nullopt when no row has that level. Lines without field 2 are skipped.
std::optional<std::vector<int32_t>> findBlockLevelRow(std::string_view bytes, int32_t level);

// GameScene::loadBlockLevelInfo(level): empty bytes change nothing and return false; otherwise
// the excluded list becomes the row's (or empty without a row), the piece level becomes
// `level` when a row was found, and the deal list is rebuilt. Returns true when bytes were read.
bool loadBlockLevelInfo(std::string_view bytes, int32_t level, Dealer& dealer);

} // namespace tess::rules
