/*
 * Decides whether one hand-made level file may replace a stage's file, and copies it if so. The
 * checks go from cheap to costly: stage number and size, square codes, a mission that can be
 * reached on the loaded map, then games played by the bot. The first reason found is returned as
 * text, and an empty string means the level passed. Copying starts only after that, through a
 * temporary file and a rename, so a refused level leaves the map folder untouched.
 */
#include "tools/levelgen/LevelImport.h"

#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/Drand48Stream.h"
#include "tools/levelgen/LevelRun.h"
#include "tools/levelgen/LevelSet.h"
#include "tools/levelgen/Tutorial.h"

#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tess::levelgen {
namespace {

namespace fs = std::filesystem;

// Text beyond 255 characters is cut to fit the buffer. The attribute lets the compiler check the
// arguments against the format.
__attribute__((format(printf, 1, 2))) std::string formatted(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Accepts the round hundreds 100 to 800; 250 or 900 is not a colour.
bool isColour(int32_t value) noexcept { return value >= 100 && value <= 800 && value % 100 == 0; }

std::string checkSquares(const rules::LevelFile& level)
{
    // The flat index runs along y first: entry 19 is reported as square 2,3.
    for (std::size_t i = 0; i < level.board.size(); ++i) {
        const auto [value, life] = level.board[i];
        const std::string where = "square " + std::to_string(i / 8) + "," + std::to_string(i % 8);
        const bool lives = value == rules::kStone || value == rules::kTile;
        if (!lives && !isColour(value) && value != rules::kFixedBlock && value != rules::kEmpty)
            return where + " holds the unknown code " + std::to_string(value);
        // A life of 0 passes for a stone or tile; an empty square's life is not looked at.
        if (lives && life < 0) return where + " has a negative life";
        if ((isColour(value) || value == rules::kFixedBlock) && life != 1) return where + " has a life other than 1";
    }
    int positive = 0;
    for (int32_t target : level.colorTargets) {
        if (target < 0) return "a colour target is negative";
        positive += target > 0;
    }
    // Extra targets matter only in a colour mission, so other mission types may carry them.
    if (level.missionType == rules::MISSION_COLOR && positive > 4)
        return "more than four colour targets: the game reads only the first four";
    return {};
}

// What loadMap fills in, so the mission check judges the loaded state and not the raw file.
struct Loaded {
    rules::Board board;
    rules::Mission mission;
    rules::Dealer dealer;
};

// The mission as loadMap counts it: something to reach that the board or the deal can give.
std::string checkMission(const Loaded& l)
{
    switch (l.mission.missionType) {
    case rules::MISSION_SCORE: return l.mission.missionTarget > 0 ? "" : "a score mission with no score target";
    case rules::MISSION_STONE: return l.mission.missionTarget > 0 ? "" : "a stone mission with no stone on the board";
    case rules::MISSION_TILE: return l.mission.missionTarget > 0 ? "" : "a tile mission with no tile on the board";
    case rules::MISSION_COLOR: break;
    default: return "mission type " + std::to_string(l.mission.missionType) + " is none of 1, 2, 4, 8";
    }
    if (l.mission.getColorMissionCount() == 0) return "a colour mission with no colour target";
    // Bit k is set when some dealt shape has colour k: an id of 305 sets bit 3.
    uint32_t dealt = 0;
    for (int32_t id : l.dealer.dealList()) dealt |= 1u << (id / 100);
    for (int c = 1; c <= 8; ++c) {
        const int32_t target = l.mission.colorTargets[static_cast<std::size_t>(c - 1)];
        // A colour that is dealt can keep arriving, so its target needs no stock on the board.
        if (target <= 0 || (dealt & (1u << c))) continue;
        int onBoard = 0;
        // The range test comes first, so codes outside 100..899 are not counted as colours. With 9
        // squares of an undealt colour, a target of 9 passes and 12 is refused.
        for (const rules::Square& s : l.board.squares()) onBoard += s.value >= 100 && s.value < 900 && s.colour() == c;
        if (target > onBoard)
            return "colour " + std::to_string(c) + " is not dealt at this stage and the board holds only " +
                   std::to_string(onBoard) + " of the " + std::to_string(target) + " asked";
    }
    return {};
}

// Looks for a single win before the full check, so `stats` stays as it was when none of the proof
// runs is won. A level refused for its win rate does leave its figures there.
std::string checkPlay(const rules::LevelData& data, int stage, int runs, StageStats& stats)
{
    const GreedyBot bot;
    if (firstWin(data, stage, kProofRuns, bot) < 0)
        return "the bot lost each of the first " + std::to_string(kProofRuns) + " runs, so no one is known to win it";
    stats = checkStage(data, stage, runs, bot);
    if (stats.winRate() < minimumWinRate(stage))
        return formatted("the bot won %d of %d runs (%.3f), below this stage's minimum of %.2f", stats.wins, stats.runs,
                         stats.winRate(), minimumWinRate(stage));
    return {};
}

bool writeAll(int fd, const std::string& bytes)
{
    // One write may take only part of the bytes, so the loop goes on from where the last one
    // stopped.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    // The data is flushed before the caller renames, so the final name is not given to a file
    // still waiting in the cache.
    return ::fsync(fd) == 0;
}

// A temporary file beside the target, flushed, then renamed over it.
bool replaceAtomically(const fs::path& target, const std::string& bytes)
{
    // The temporary file sits in the target's own folder because a rename replaces a file in one
    // step only within a file system.
    const fs::path temp = target.string() + ".import";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool written = writeAll(fd, bytes);
    // The close comes first in the condition so that the descriptor is released even after a
    // failed write. The rename is reached only when both went well; otherwise the temporary file
    // is removed and the old level stays.
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Flushing the folder makes the rename itself last through a crash. A failure here is not
    // reported, as the new file is already in place.
    const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

std::string checkImport(const ImportRequest& request, const std::string& levelBytes, StageStats& stats)
{
    const int stage = request.stage;
    if (stage < 1 || stage > kStageCount)
        return "stage " + std::to_string(stage) + " is outside 1.." + std::to_string(kStageCount);
    if (findTutorial(stage))
        return "stage " + std::to_string(stage) + " is a tutorial: its guide expects its own board";
    if (request.runs < 1) return "--runs must be at least 1";
    // This must stay ahead of the parse, whose result is dereferenced without a test.
    if (levelBytes.size() != rules::kLevelFileSize)
        return std::to_string(levelBytes.size()) + " bytes: a level file has " + std::to_string(rules::kLevelFileSize);
    const rules::LevelFile level = *rules::parseLevelFile(levelBytes);
    if (std::string bad = checkSquares(level); !bad.empty()) return bad;

    const auto stageTable = readFileBytes(request.resDir / "data/Stage_Data.csv");
    const auto blockTable = readFileBytes(request.resDir / "data/BlockLv_Data.csv");
    if (!stageTable || !blockTable) return "cannot read the tables in " + (request.resDir / "data").string();
    // The level data refers to these strings, so they have to outlive the loading and the bot's
    // games below.
    const rules::LevelData data{levelBytes, *stageTable, *blockTable};
    Loaded loaded;
    // A fixed seed makes the mission check see the same deal each time the file is imported.
    rules::Random random = makeRandom(runSeed(stage, 0));
    rules::loadMap(data, stage, loaded.board, loaded.mission, loaded.dealer, random);
    if (std::string bad = checkMission(loaded); !bad.empty()) return bad;
    return checkPlay(data, stage, request.runs, stats);
}

// The result starts as not accepted and turns accepted only after the copy has succeeded; each
// earlier return carries its reason in the message.
ImportResult importLevel(const ImportRequest& request)
{
    ImportResult result;
    const auto bytes = readFileBytes(request.levelFile);
    if (!bytes) {
        result.message = "cannot read " + request.levelFile.string();
        return result;
    }
    if (std::string bad = checkImport(request, *bytes, result.stats); !bad.empty()) {
        result.message = request.levelFile.string() + ": " + bad;
        return result;
    }
    char name[16];
    // The stage passed its range check above, so it can name the file: stage 37 gives 0037.dat.
    std::snprintf(name, sizeof name, "%04d.dat", request.stage);
    const fs::path target = request.resDir / "map" / name;
    if (!replaceAtomically(target, *bytes)) {
        result.message = "cannot write " + target.string();
        return result;
    }
    result.accepted = true;
    const StageStats& s = result.stats;
    result.message =
        formatted("stage %d: won %d of %d runs (%.3f, minimum %.2f), %.1f mean moves; copied to %s", request.stage,
                  s.wins, s.runs, s.winRate(), minimumWinRate(request.stage), s.meanMoves, target.c_str());
    return result;
}

} // namespace tess::levelgen
