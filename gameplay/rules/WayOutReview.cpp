#include "gameplay/rules/WayOutReview.h"

namespace tess::rules {

void WayOutReview::begin(const DealRecord& record) noexcept
{
    startBoard_ = record.startBoard();
    startTray_ = record.startTray();
    fromDeal_ = record.atDeal();
    replay_.clear();
    earlierMoves_.clear();
    finding_ = WayOutFinding::Searching;
    searchedBeforeLastMove_ = false;
    const FixedList<WayOutMove, 3>& moves = record.moves();
    if (moves.size() < 2) {
        // Before the last move is the recorded start itself.
        phase_ = Phase::FromDeal;
        solver_.begin(startBoard_, startTray_);
        return;
    }
    Board board = startBoard_;
    Tray tray = startTray_;
    for (std::size_t i = 0; i + 1 < moves.size(); ++i) {
        const WayOutMove& m = moves[i];
        board.setDropBlock(tray[static_cast<std::size_t>(m.slot)], m.x, m.y);
        earlierMoves_.push_back(m);
    }
    phase_ = Phase::BeforeLastMove;
    searchedBeforeLastMove_ = true;
    solver_.begin(board, tray);
}

bool WayOutReview::step(int64_t budget) noexcept
{
    if (phase_ == Phase::Done) return true;
    if (!solver_.step(budget)) return false;
    const WayOutResult& result = solver_.result();
    const bool found = result.verdict == WayOutVerdict::WayOut;
    if (phase_ == Phase::BeforeLastMove) {
        if (found) {
            finish(WayOutFinding::AtLastMove, result);
            return true;
        }
        earlierMoves_.clear();
        phase_ = Phase::FromDeal;
        solver_.begin(startBoard_, startTray_);
        return false;
    }
    // From the deal: a way out there is one at the last move too when no earlier move was made.
    const WayOutFinding wayOut = searchedBeforeLastMove_ ? WayOutFinding::FromDealOnly : WayOutFinding::AtLastMove;
    finish(found ? wayOut : WayOutFinding::None, result);
    return true;
}

void WayOutReview::finish(WayOutFinding finding, const WayOutResult& found) noexcept
{
    finding_ = finding;
    phase_ = Phase::Done;
    replay_.clear();
    if (finding == WayOutFinding::None) return;
    for (const WayOutMove& m : earlierMoves_) replay_.push_back(m);
    for (const WayOutMove& m : found.moves) replay_.push_back(m);
}

} // namespace tess::rules
