#pragma once
// The binary level file ("res/map/%04d.dat", 552 bytes, little-endian int32) and
// GameScene::loadMap. Parses bytes handed in by the caller; serializeLevelFile writes the same
// layout for the level editor.

#include "gameplay/rules/Board.h"
#include "gameplay/rules/Dealer.h"
#include "gameplay/rules/Mission.h"
#include "gameplay/rules/Random.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tess::rules {

inline constexpr std::size_t kLevelFileSize = 552;

struct LevelRecord {
    int32_t value = 0;
    int32_t life = 0;
    friend constexpr bool operator==(const LevelRecord&, const LevelRecord&) = default;
};

struct LevelFile {
    int32_t missionType = 0;
    int32_t scoreTarget = 0;
    std::array<int32_t, 8> colorTargets{};
    std::array<LevelRecord, 64> board{}; // flat index x * 8 + y
    friend constexpr bool operator==(const LevelFile&, const LevelFile&) = default;
};

// "res/map/" + "%04d.dat" of the stage.
std::string levelFilePath(int32_t stage);

// The fields as stored; nullopt for fewer than 552 bytes (bytes past 552 are ignored).
std::optional<LevelFile> parseLevelFile(std::string_view bytes);
std::string serializeLevelFile(const LevelFile& level);

struct LevelData {
    std::string_view levelBytes;      // the level file
    std::string_view stageBytes;      // Stage_Data.csv
    std::string_view blockLevelBytes; // BlockLv_Data.csv
};

// GameScene::loadMap(stage): a missing or short level file changes nothing and returns false.
// Otherwise: mission type, score target (type 1 only), at most four positive colour targets;
// lifeMin 1, lifeMax 2, loadStageInfo; then each record is set on its square with
// Square::setBlock(value, life), a life of 0 on a stone or tile drawn from `random` within
// the bounds, and stone lives (type 2) or tile lives (type 4) added to the target.
bool loadMap(const LevelData& data, int32_t stage, Board& board, Mission& mission, Dealer& dealer, Random& random);

} // namespace tess::rules
