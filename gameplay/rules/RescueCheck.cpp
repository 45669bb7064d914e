/*
 * Tries each item on a scratch Board and asks isPlayAble whether the tray then has a move, so the
 * caller's board stays as it was.
 */
#include "gameplay/rules/RescueCheck.h"

namespace tess::rules {

bool isClearable(const Square& square) noexcept
{
    const int32_t v = square.value;
    return v != kEmpty && v != kStone && v != kFixedBlock && v != kTile && !square.tile;
}

bool clearCouldHelp(const Board& board, const Tray& tray) noexcept
{
    Board cleared = board;
    for (Square& square : cleared.squares())
        if (isClearable(square)) square.clearCell();
    return cleared.isPlayAble(tray);
}

bool deleteCouldHelp(const Board& board, const Tray& tray) noexcept
{
    for (int x = 0; x < Board::kSize; ++x) {
        for (int y = 0; y < Board::kSize; ++y) {
            // Every target needs a fresh copy, since the trial before has already altered its own;
            // the first success ends the up to 64 trials.
            Board deleted = board;
            deleted.markDeleteItem(x, y);
            deleted.clearBoardLine();
            if (deleted.isPlayAble(tray)) return true;
        }
    }
    return false;
}

bool shuffleCouldHelp(const Board& board) noexcept { return board.acceptMask() != 0; }

} // namespace tess::rules
