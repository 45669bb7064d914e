#pragma once
// Lost deals and boards near the end, hand-built, for the way-out review, its replay on screen and
// the warnings before the end.

#include "gameplay/rules/DealRecord.h"
#include "gameplay/rules/RulesTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace tess::rules::test {

// Two holes in every row and column, four apart, plus (1, 0): the flat pair fits only at
// (0, 0)-(1, 0), and no single cell completes a line.
inline Board onePairSpot()
{
    Board board;
    for (Square& s : board.squares()) s.setBlock(100, 1);
    for (int y = 0; y < 8; ++y) {
        board.at(y, y).clearCell();
        board.at((y + 4) % 8, y).clearCell();
    }
    board.at(1, 0).clearCell();
    return board;
}

// The same without (1, 0): no flat pair fits anywhere.
inline Board noPairSpot()
{
    Board board = onePairSpot();
    board.at(1, 0).setBlock(100, 1);
    return board;
}

// Sixteen free squares: one 2 x 2 hole in the corner, the rest single holes apart. The square fits
// once, pieces four long nowhere, and no line is near full.
inline Board sixteenFreeFewFits()
{
    return boardFromPicture(
        {"XXXX.XX.", "X.XXXXXX", "XXX.XX.X", ".XXXXXXX", "XX.XX.XX", "XXXX.XX.", "..XXXXXX", "..X.XX.X"});
}

// Columns 0, 1 and 3 free under a full top row: 21 free squares, never room for the 3 x 3.
inline Board narrowStrips()
{
    return boardFromPicture(
        {"XXXXXXXX", "..X.XXXX", "..X.XXXX", "..X.XXXX", "..X.XXXX", "..X.XXXX", "..X.XXXX", "..X.XXXX"});
}

// A recorded deal: the player's moves played through the rules and synced, ending in a loss.
inline DealRecord played(const Board& deal, const Tray& dealt, const std::vector<WayOutMove>& moves, bool atDeal = true)
{
    DealRecord record;
    record.begin(deal, dealt, atDeal);
    Board board = deal;
    Tray tray = dealt;
    for (const WayOutMove& m : moves) {
        board.setDropBlock(tray[static_cast<std::size_t>(m.slot)], m.x, m.y);
        EXPECT_EQ(record.sync(board, tray), DealRecord::Sync::Moved);
    }
    EXPECT_FALSE(board.isPlayAble(tray)) << "the fixture's game is not lost";
    return record;
}

} // namespace tess::rules::test
