/*
 * Moves the stage content between a resource folder and strings in memory, without interpreting
 * the bytes. Loading and writing share one mapping from the game's own paths to the folder, so
 * what is written can be loaded again. Both go through the tables first and then the levels in
 * stage order, and stop at the first file that fails, naming it in `error`.
 */
#include "tools/levelgen/LevelSet.h"

#include "gameplay/data/BlockLevelData.h"
#include "gameplay/data/ClassicData.h"
#include "gameplay/data/StageData.h"

#include <fstream>

namespace tess::levelgen {
namespace {

namespace fs = std::filesystem;

// The game's paths are relative to the folder holding res/; ours are relative to res/ itself.
fs::path underRes(const fs::path& resDir, std::string_view gamePath)
{
    constexpr std::string_view kPrefix = "res/";
    // Without this the folder would appear twice: res/map/0007.dat under resources/res has to
    // become resources/res/map/0007.dat.
    if (gamePath.starts_with(kPrefix)) gamePath.remove_prefix(kPrefix.size());
    return resDir / fs::path(std::string(gamePath));
}

bool writeFileBytes(const fs::path& path, const std::string& bytes)
{
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, the open below fails and
    // the function returns false.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

std::optional<std::string> readFileBytes(const fs::path& path)
{
    // Opening at the end makes tellg give the file's size; the seek below goes back to the start
    // for reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A read that comes up short counts as a failure, while an empty file gives an empty string.
    if (!in) return std::nullopt;
    return bytes;
}

rules::LevelData LevelSet::data(int stage) const
{
    // Stage 0 wraps to a huge index, so one comparison catches stages below and above the range;
    // both get an empty level view.
    const std::size_t i = static_cast<std::size_t>(stage - 1);
    return {i < levels.size() ? std::string_view(levels[i]) : std::string_view(), stageTable, blockLevelTable};
}

// The set is returned only when complete; a missing file yields nullopt and not a partly filled
// set.
std::optional<LevelSet> LevelSet::load(const fs::path& resDir, int stages, std::string& error)
{
    LevelSet set;
    const std::pair<std::string_view, std::string*> tables[] = {{rules::kBlockLevelDataPath, &set.blockLevelTable},
                                                                {rules::kStageDataPath, &set.stageTable},
                                                                {rules::kClassicDataPath, &set.classicTable}};
    for (const auto& [path, into] : tables) {
        std::optional<std::string> bytes = readFileBytes(underRes(resDir, path));
        if (!bytes) {
            error = "cannot read " + underRes(resDir, path).string();
            return std::nullopt;
        }
        *into = std::move(*bytes);
    }
    // Reading in ascending order is what puts stage n at entry n - 1.
    for (int stage = 1; stage <= stages; ++stage) {
        std::optional<std::string> bytes = readFileBytes(underRes(resDir, rules::levelFilePath(stage)));
        if (!bytes) {
            error = "cannot read " + underRes(resDir, rules::levelFilePath(stage)).string();
            return std::nullopt;
        }
        set.levels.push_back(std::move(*bytes));
    }
    return set;
}

// Files written before a failure stay on disk, so after a false return the folder may hold a mix
// of new and old content.
bool LevelSet::write(const fs::path& resDir, std::string& error) const
{
    const std::pair<std::string_view, const std::string*> tables[] = {{rules::kBlockLevelDataPath, &blockLevelTable},
                                                                      {rules::kStageDataPath, &stageTable},
                                                                      {rules::kClassicDataPath, &classicTable}};
    for (const auto& [path, bytes] : tables)
        if (!writeFileBytes(underRes(resDir, path), *bytes)) {
            error = "cannot write " + underRes(resDir, path).string();
            return false;
        }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const fs::path path = underRes(resDir, rules::levelFilePath(static_cast<int32_t>(i + 1)));
        if (!writeFileBytes(path, levels[i])) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

} // namespace tess::levelgen
