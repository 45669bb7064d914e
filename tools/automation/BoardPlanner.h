#pragma once
#include <array>
#include <optional>
#include <string>
#include "tools/automation/DumpTree.h"

// Where a tray piece goes: its first cell on square (col, row).
struct Placement {
    int slot = 0;
    int col = 0;
    int row = 0;
};

// BoardPlanner: plays tray pieces on a copy of the board the way the game's rules do (filled
// rows and columns empty), and turns a placement into the script's drag. Plain values only.
class BoardPlanner {
public:
    using Filled = std::array<bool, 64>; // col * 8 + row

    static Filled filled(const BoardImage& board);
    static bool fits(const Filled& board, const TrayPiece& piece, int col, int row);
    static bool anyFit(const Filled& board, const TrayPiece& piece);
    // The board after the drop and its line clears; `lines` gets the number of lines cleared.
    static Filled place(const Filled& board, const TrayPiece& piece, int col, int row, int* lines = nullptr);
    // The first fit (columns, then rows) that clears no line, else the first fit at all.
    static std::optional<Placement> choose(const Filled& board, const TrayPiece& piece);
    // The fit that empties the most `targets` squares, then clears the most lines, then brings
    // the lines through targets (all lines when none) closest to full.
    static std::optional<Placement> chooseClearing(const Filled& board, const TrayPiece& piece,
                                                   const Filled& targets = {});
    // The script line that drags the piece from the tray so that it lands on the placement.
    static std::string dragLine(const TrayPiece& piece, const Placement& at);
};
