#pragma once
// LevelRun: one stage game played by the bot through the rules core, in the order the game
// screen runs it: loadMap with the game's random stream, the first deal (or the tutorial's
// fixed pieces and its guided first step), then drop, deal when the tray is empty, clear test,
// fit test. Nothing is kept between runs.

#include "gameplay/data/LevelFile.h"
#include "tools/levelgen/GreedyBot.h"

namespace tess::levelgen {

struct RunResult {
    bool won = false;
    int moves = 0; // drops made
};

inline constexpr int kMoveCap = 400; // a run still open after this many drops counts as lost

// Plays `stage` once with the game's random stream seeded by `seed` (srand48(seed)).
RunResult playStage(const rules::LevelData& data, int stage, long seed, const GreedyBot& bot, int moveCap = kMoveCap);

// The clear item's pass over the board: every ordinary coloured square not on a tile is
// emptied; stones, fixed blocks and tiles stay. No score, no mission count. (The rules core has
// no call for it yet.)
void useClearItem(rules::Board& board) noexcept;

// The seed of run `run` of `stage`: fixed, so every check of a level replays the same games.
long runSeed(int stage, int run) noexcept;

} // namespace tess::levelgen
