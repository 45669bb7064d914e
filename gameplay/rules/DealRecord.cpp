/*
 * Holds two snapshots, the start of the record and the state after its moves, and compares each
 * reported state with the second. A difference is first tried as one drop, replayed through
 * Board::setDropBlock on copies. When no drop reproduces the reported board, or the record has not
 * started, both snapshots are replaced and the moves are dropped.
 */
#include "gameplay/rules/DealRecord.h"

#include <bit>

namespace tess::rules {

void DealRecord::begin(const Board& board, const Tray& tray, bool atDeal) noexcept
{
    _startBoard = board;
    _startBoard.resetOutlineEffect(); // the drag preview's marks are no part of the position
    _startTray = tray;
    _moves.clear();
    _board = _startBoard;
    _tray = tray;
    _started = true;
    _atDeal = atDeal;
}

DealRecord::Sync DealRecord::sync(const Board& board, const Tray& tray) noexcept
{
    // Neither comparison looks at the score, so a change of score alone counts as Same.
    if (_started && sameContent(_board, board) && samePieces(_tray, tray)) return Sync::Same;
    if (_started && explainByMove(board, tray)) return Sync::Moved;
    begin(board, tray, false);
    return Sync::Restarted;
}

// The one slot emptied since the record's state, the others unchanged, and an anchor where that
// piece's drop on the record's board gives `board`.
bool DealRecord::explainByMove(const Board& board, const Tray& tray) noexcept
{
    int emptied = -1;
    for (std::size_t slot = 0; slot < 3; ++slot) {
        const Piece& before = _tray[slot];
        const Piece& after = tray[slot];
        if (before.isEnabledBlock() && !after.isEnabledBlock()) {
            if (emptied >= 0) return false;
            emptied = static_cast<int>(slot);
        } else if (before.shapeId() != after.shapeId() || before.isGold() != after.isGold()) {
            return false;
        }
    }
    // FixedList ignores a push past its capacity, so a fourth move must stop here, before the
    // state advances without it; sync then restarts.
    if (emptied < 0 || _moves.size() == _moves.capacity()) return false;
    Piece& piece = _tray[static_cast<std::size_t>(emptied)];
    DropResult scratch;
    // Tries the fitting anchors from the lowest bit up, clearing one bit per round; bit 19 is x 2,
    // y 3. The first match wins.
    for (uint64_t anchors = _board.fitAnchors(piece); anchors != 0; anchors &= anchors - 1) {
        const int anchor = std::countr_zero(anchors);
        const int x = anchor / Board::kSize;
        const int y = anchor % Board::kSize;
        // setDropBlock changes the board and empties the piece, so each trial works on copies and
        // a failed search leaves the record untouched.
        Board after = _board;
        Piece dropped = piece;
        after.setDropBlock(dropped, x, y, scratch);
        if (!sameContent(after, board)) continue;
        _board = after;
        piece.clearBlock();
        _moves.push_back(WayOutMove{static_cast<int8_t>(emptied), static_cast<int8_t>(x), static_cast<int8_t>(y)});
        return true;
    }
    return false;
}

bool DealRecord::sameContent(const Board& a, const Board& b) noexcept
{
    for (int i = 0; i < Board::kSquareCount; ++i) {
        const Square& s = a[i];
        const Square& t = b[i];
        if (s.value != t.value || s.life != t.life || s.tile != t.tile || s.gold != t.gold || s.hasImage != t.hasImage)
            return false;
    }
    return true;
}

bool DealRecord::samePieces(const Tray& a, const Tray& b) noexcept
{
    for (std::size_t slot = 0; slot < 3; ++slot)
        if (a[slot].shapeId() != b[slot].shapeId() || a[slot].isGold() != b[slot].isGold()) return false;
    return true;
}

} // namespace tess::rules
