/*
 * Converts level files between bytes and LevelFile, and sets up a game from one. The layout is 138
 * int32 values: two mission fields, eight colour targets and 64 value/life pairs, which makes 552
 * bytes. Reader and writer must keep the same order. loadMap() parses first, then sets the
 * mission, then the stage's life bounds and dealer, and finally the squares, which depend on both
 * mission type and bounds.
 */
#include "gameplay/data/LevelFile.h"

#include "gameplay/data/StageData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace tess::rules {
namespace {

// Does no bounds check: the caller must ensure that four bytes follow `offset`.
int32_t readInt32(std::string_view bytes, std::size_t offset) noexcept
{
    uint32_t u = 0;
    // Going through unsigned char stops bytes above 127 from being sign-extended over the higher
    // ones. Bytes 01 02 00 00 give 1 + 2 * 256 = 513 on any host byte order.
    for (std::size_t i = 0; i < 4; ++i) u |= uint32_t{static_cast<unsigned char>(bytes[offset + i])} << (8 * i);
    return static_cast<int32_t>(u);
}

void writeInt32(std::string& out, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

} // namespace

std::string levelFilePath(int32_t stage)
{
    char name[32];
    // Stage 7 gives "res/map/0007.dat". Even an 11-character int fits the buffer: 8 + 11 + 4
    // characters and the NUL make 24.
    std::snprintf(name, sizeof name, "res/map/%04d.dat", static_cast<int>(stage));
    return name;
}

std::optional<LevelFile> parseLevelFile(std::string_view bytes)
{
    // This one check covers all the fixed offsets below; the last life occupies bytes 548 to 551.
    if (bytes.size() < kLevelFileSize) return std::nullopt;
    LevelFile level;
    level.missionType = readInt32(bytes, 0);
    level.scoreTarget = readInt32(bytes, 4);
    for (std::size_t k = 0; k < 8; ++k) level.colorTargets[k] = readInt32(bytes, 8 + 4 * k);
    for (std::size_t i = 0; i < 64; ++i) {
        level.board[i].value = readInt32(bytes, 40 + 8 * i);
        level.board[i].life = readInt32(bytes, 44 + 8 * i);
    }
    return level;
}

std::string serializeLevelFile(const LevelFile& level)
{
    std::string out;
    out.reserve(kLevelFileSize);
    writeInt32(out, level.missionType);
    writeInt32(out, level.scoreTarget);
    for (int32_t t : level.colorTargets) writeInt32(out, t);
    for (const LevelRecord& r : level.board) {
        writeInt32(out, r.value);
        writeInt32(out, r.life);
    }
    return out;
}

bool loadMap(const LevelData& data, int32_t stage, Board& board, Mission& mission, Dealer& dealer, Random& random)
{
    // Parsed before any output is touched, so a failed load leaves the current game as it was.
    const std::optional<LevelFile> level = parseLevelFile(data.levelBytes);
    if (!level) return false;

    mission.missionType = level->missionType;
    // Stone and tile missions start from 0 here and gather their target in the square loop.
    mission.missionTarget = level->missionType == MISSION_SCORE ? level->scoreTarget : 0;
    mission.colorTargets = {};
    int stored = 0;
    // Zero and negative entries are copied but not counted. Targets 5, 0, 3, 2, 1, 7 fill the
    // first five places, and the 7 is left out because four positive ones are already stored.
    for (std::size_t k = 0; k < 8 && stored < 4; ++k) {
        mission.colorTargets[k] = level->colorTargets[k];
        if (level->colorTargets[k] > 0) ++stored;
    }

    // These bounds hold when the stage table is empty or has no row for the stage.
    int32_t lifeMin = 1;
    int32_t lifeMax = 2;
    loadStageInfo(data.stageBytes, data.blockLevelBytes, stage, &lifeMin, &lifeMax, dealer);
    const long span = static_cast<long>(lifeMax) - lifeMin + 1; // at least 1: the reader keeps max >= min

    for (std::size_t i = 0; i < 64; ++i) {
        const int32_t value = level->board[i].value;
        int32_t life = level->board[i].life;
        // Bounds 2 and 4 give a span of 3, so a draw of 7 yields 2 + 7 % 3 = 3. Only these squares
        // use up a draw, in index order, so reordering the loop would change which square gets
        // which life.
        if (life == 0 && (value == kStone || value == kTile))
            life = static_cast<int32_t>(lifeMin + random.next() % span);
        board[static_cast<int>(i)].setBlock(value, life);
        // Comes after the draw, so the target includes the random lives and not the stored 0.
        if ((mission.missionType == MISSION_STONE && value == kStone) ||
            (mission.missionType == MISSION_TILE && value == kTile))
            // Lives are as stored in the file: the target saturates instead of overflowing.
            mission.missionTarget =
                static_cast<int32_t>(std::clamp<int64_t>(int64_t{mission.missionTarget} + life, INT32_MIN, INT32_MAX));
    }
    return true;
}

} // namespace tess::rules
