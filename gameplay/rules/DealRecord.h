#pragma once
// DealRecord: the board and tray as they were at the last deal and the moves made since, so a
// lost game can be looked at again from the deal. The screen reports settled states (a deal, the
// end of a move, the start of a touch); the record works out the move between two of them, or
// starts over from a state no move explains (an item, a continue, a resumed game). A plain value
// (a few board copies); nothing allocates.

#include "gameplay/rules/Board.h"
#include "gameplay/rules/FixedList.h"
#include "gameplay/rules/Piece.h"
#include "gameplay/rules/WayOutSolver.h"

namespace tess::rules {

class DealRecord {
public:
    enum class Sync : uint8_t { Same, Moved, Restarted };

    // Starts the record at a deal (`atDeal`) or at some later state (a resume, an item's change).
    void begin(const Board& board, const Tray& tray, bool atDeal) noexcept;
    // Brings the record up to the screen's state: nothing when it is what the record holds, one
    // move when a single piece left the tray and its drop explains the board, else a restart.
    Sync sync(const Board& board, const Tray& tray) noexcept;

    bool started() const noexcept { return _started; }
    // False when the record began after the deal (its first state is not the deal's).
    bool atDeal() const noexcept { return _atDeal; }
    const Board& startBoard() const noexcept { return _startBoard; }
    const Tray& startTray() const noexcept { return _startTray; }
    const FixedList<WayOutMove, 3>& moves() const noexcept { return _moves; }
    // The state after the recorded moves.
    const Board& board() const noexcept { return _board; }
    const Tray& tray() const noexcept { return _tray; }

    // The squares' contents alike (what a drop reads and writes; not the drag preview's marks
    // or the ripple numbers of the last clear).
    static bool sameContent(const Board& a, const Board& b) noexcept;
    static bool samePieces(const Tray& a, const Tray& b) noexcept;

private:
    bool explainByMove(const Board& board, const Tray& tray) noexcept;

    Board _startBoard;
    Tray _startTray;
    FixedList<WayOutMove, 3> _moves;
    Board _board;
    Tray _tray;
    bool _started = false;
    bool _atDeal = false;
};

} // namespace tess::rules
