#pragma once
// LevelSet: the game's stage content in memory: the three tables and the 1000 level files, as
// bytes, read from or written to a resource folder (res/data/*.csv, res/map/NNNN.dat).

#include "gameplay/data/LevelFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tess::levelgen {

struct LevelSet {
    std::string blockLevelTable;
    std::string stageTable;
    std::string classicTable;
    std::vector<std::string> levels; // entry stage - 1

    // The bytes loadMap takes for `stage` (1-based); views into this set.
    rules::LevelData data(int stage) const;

    // Reads `resDir` (the folder holding data/ and map/); `stages` level files are expected.
    // Returns nullopt and says what is missing in `error`.
    static std::optional<LevelSet> load(const std::filesystem::path& resDir, int stages, std::string& error);
    // Writes every file under `resDir`, making the folders; false on an I/O failure.
    bool write(const std::filesystem::path& resDir, std::string& error) const;
};

std::optional<std::string> readFileBytes(const std::filesystem::path& path);

} // namespace tess::levelgen
