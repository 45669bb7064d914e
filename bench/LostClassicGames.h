#pragma once
// LostClassicGames: classic games played to their loss by a greedy player on the rules core
// (the real dealer, the piece level rising with the score through the classic table), each
// kept as the position of its last deal and the moves made since. Seeded per game, so the same
// count and tables give the same positions. Allocates the list of positions.

#include "gameplay/rules/Board.h"
#include "gameplay/rules/Piece.h"
#include "gameplay/rules/WayOutSolver.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct LostPosition {
    tess::rules::Board deal;                                   // the board when the last three pieces were dealt
    tess::rules::Tray dealt;                                   // those three pieces
    tess::rules::FixedList<tess::rules::WayOutMove, 3> played; // the moves made since
};

struct LostGames {
    std::vector<LostPosition> positions;
    int64_t moves = 0;  // moves played over all games
    int unfinished = 0; // games stopped at the move cap (not lost, not kept)
};

// `classicTable` and `blockLevels` are the bytes of the classic and piece-level tables.
LostGames playLostClassicGames(int count, std::string_view classicTable, std::string_view blockLevels);
