#pragma once
// What an item could still do for a tray that fits nowhere: each test plays the item on a copy of
// the board (the clear item on its ordinary blocks, the delete item on every square, the shuffle
// as a new deal) and says whether a piece could then be placed. Plain values; a board copy each.

#include "gameplay/rules/Board.h"
#include "gameplay/rules/Piece.h"

namespace tess::rules {

// The squares the clear item empties: ordinary coloured blocks, not on tiles. Stones, fixed
// blocks and tiles (bare or covered) stay.
bool isClearable(const Square& square) noexcept;

// After the clear item, some piece of `tray` fits.
bool clearCouldHelp(const Board& board, const Tray& tray) noexcept;
// For some target square, after the delete item there, some piece of `tray` fits.
bool deleteCouldHelp(const Board& board, const Tray& tray) noexcept;
// A new deal fits: the dealer draws until a piece fits (single cells at worst), so any square
// that takes a cell will do.
bool shuffleCouldHelp(const Board& board) noexcept;

} // namespace tess::rules
