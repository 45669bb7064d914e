#pragma once
// LevelImport: takes a level file made in the level editor into the game's level sources. The
// file must be a well-formed level whose mission the game can count and that the validator's
// bot wins as the committed levels are won (a win among the proof runs, and at least the
// stage's minimum share of runs); then it replaces res/map/%04d.dat at once or not at all.

#include "tools/levelgen/Validation.h"

#include <filesystem>
#include <string>

namespace tess::levelgen {

struct ImportRequest {
    std::filesystem::path levelFile;
    int stage = 0;
    std::filesystem::path resDir = "resources/res"; // holds data/ (the tables) and map/
    int runs = 200;
};

struct ImportResult {
    bool accepted = false;
    std::string message; // why it was refused, or what was copied where
    StageStats stats;    // the bot's runs; empty when refused before playing
};

// Checks without copying: empty when the level may go in, else the reason.
std::string checkImport(const ImportRequest& request, const std::string& levelBytes, StageStats& stats);
// Checks, then copies atomically into resDir/map/.
ImportResult importLevel(const ImportRequest& request);

} // namespace tess::levelgen
