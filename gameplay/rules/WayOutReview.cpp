/*
 * Plays a record's moves up to, but not including, the last one and asks the solver whether a way
 * out was left there; if not, it asks again from the recorded start. begin sets up the first
 * search, and step drives the one shared solver until a phase settles the finding. finish then
 * joins the player's earlier moves to the solver's to form the replay.
 */
#include "gameplay/rules/WayOutReview.h"

namespace tess::rules {

void WayOutReview::begin(const DealRecord& record) noexcept
{
    _startBoard = record.startBoard();
    _startTray = record.startTray();
    _fromDeal = record.atDeal();
    _replay.clear();
    _earlierMoves.clear();
    _finding = WayOutFinding::Searching;
    _searchedBeforeLastMove = false;
    const FixedList<WayOutMove, 3>& moves = record.moves();
    if (moves.size() < 2) {
        // Before the last move is the recorded start itself.
        _phase = Phase::FromDeal;
        _solver.begin(_startBoard, _startTray);
        return;
    }
    Board board = _startBoard;
    Tray tray = _startTray;
    // The bound i + 1 leaves out the last move: of three recorded moves, 0 and 1 are played and
    // kept.
    for (std::size_t i = 0; i + 1 < moves.size(); ++i) {
        const WayOutMove& m = moves[i];
        board.setDropBlock(tray[static_cast<std::size_t>(m.slot)], m.x, m.y);
        _earlierMoves.push_back(m);
    }
    _phase = Phase::BeforeLastMove;
    _searchedBeforeLastMove = true;
    _solver.begin(board, tray);
}

bool WayOutReview::step(int64_t budget) noexcept
{
    if (_phase == Phase::Done) return true;
    if (!_solver.step(budget)) return false;
    const WayOutResult& result = _solver.result();
    const bool found = result.verdict == WayOutVerdict::WayOut;
    if (_phase == Phase::BeforeLastMove) {
        if (found) {
            finish(WayOutFinding::AtLastMove, result);
            return true;
        }
        // The second search begins at the recorded start, so the player's moves must not lead its
        // replay. Its first placements wait for the next call.
        _earlierMoves.clear();
        _phase = Phase::FromDeal;
        _solver.begin(_startBoard, _startTray);
        return false;
    }
    // From the deal: a way out there is one at the last move too when no earlier move was made.
    const WayOutFinding wayOut = _searchedBeforeLastMove ? WayOutFinding::FromDealOnly : WayOutFinding::AtLastMove;
    finish(found ? wayOut : WayOutFinding::None, result);
    return true;
}

void WayOutReview::finish(WayOutFinding finding, const WayOutResult& found) noexcept
{
    _finding = finding;
    _phase = Phase::Done;
    _replay.clear();
    if (finding == WayOutFinding::None) return;
    for (const WayOutMove& m : _earlierMoves) _replay.push_back(m);
    for (const WayOutMove& m : found.moves) _replay.push_back(m);
}

} // namespace tess::rules
