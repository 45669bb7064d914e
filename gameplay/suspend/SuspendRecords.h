#pragma once
// The two suspended-game records and their byte layouts ("tempstage.dat", a 676-byte body;
// "tempclassic.dat", 671; little-endian int32, one-byte flags, squares in board order). A file
// opens with "TSUS" and its layout's version; the first files, the body alone, still load.
// Pure data and codec: the game screen fills a record from its state and applies one it reads.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tess::suspend {

inline constexpr size_t kStageBodySize = 676;
inline constexpr size_t kClassicBodySize = 671;
inline constexpr size_t kVersionHeaderSize = 8; // "TSUS", then the version as int32
inline constexpr int32_t kRecordVersion = 1;
inline constexpr size_t kStageFileSize = kVersionHeaderSize + kStageBodySize;
inline constexpr size_t kClassicFileSize = kVersionHeaderSize + kClassicBodySize;
inline constexpr const char* kStageFileName = "tempstage.dat";
inline constexpr const char* kClassicFileName = "tempclassic.dat";
inline constexpr int32_t kMaxStage = 1000;
// Generous bounds on what a game reaches: the continue price has doubled past the int range
// long before, and no level gives a stone this many lives.
inline constexpr int32_t kMaxContinues = 1000;
inline constexpr int32_t kMaxLife = 1000;

struct SavedSquare {
    int32_t value = 0;
    int32_t life = 0;
    bool tile = false;
    bool gold = false; // classic only
    bool operator==(const SavedSquare&) const = default;
};

struct StageRecord {
    int32_t level = 0;
    int32_t continueCount = 0;
    std::array<int32_t, 3> trayIds{}; // 0 = empty slot
    int32_t blockLevel = 0;
    int32_t missionType = 0;
    int32_t missionTarget = 0;
    int32_t missionProgress = 0;
    std::array<int32_t, 8> colorTargets{};
    std::array<int32_t, 8> colorProgress{};
    std::array<SavedSquare, 64> squares{};
    bool operator==(const StageRecord&) const = default;
};

struct SavedPiece {
    int32_t shapeId = 0; // 0 = empty slot
    bool gold = false;
    bool operator==(const SavedPiece&) const = default;
};

struct ClassicRecord {
    int32_t score = 0;
    int32_t coinScore = 0;
    int32_t earnedCoins = 0;
    std::array<SavedPiece, 3> tray{};
    int32_t blockLevel = 0;
    std::array<SavedSquare, 64> squares{};
    bool operator==(const ClassicRecord&) const = default;
};

std::string encodeStage(const StageRecord& record);
std::string encodeClassic(const ClassicRecord& record);

// Nothing for a file of the wrong length or of a version this program does not know (a later
// program's), or one holding what no running game can: squares or
// tray that are no content code or shape, a stage outside 1..1000, an unknown mission, negative
// counts, lives or scores, or more coins than points. Such a file is not restored and the mode
// starts a new game.
std::optional<StageRecord> decodeStage(std::string_view bytes);
std::optional<ClassicRecord> decodeClassic(std::string_view bytes);

} // namespace tess::suspend
