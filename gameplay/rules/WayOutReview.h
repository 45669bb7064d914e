#pragma once
// WayOutReview: the answer to "was there a way out?" after a lost game, from its DealRecord.
// First from the position before the player's last move (was that move the mistake?), then, when
// none was left there, from the deal itself. Runs in slices like the solver, so a screen spreads
// it over frames, and ends with the moves to replay from the recorded start. Never allocates.

#include "gameplay/rules/DealRecord.h"
#include "gameplay/rules/WayOutSolver.h"

namespace tess::rules {

enum class WayOutFinding : uint8_t {
    Searching,
    // The remaining pieces could still all be placed before the last move (from the deal, when
    // the player had made fewer than two moves of it).
    AtLastMove,
    // Not after the player's earlier moves of the deal, but from the deal itself.
    FromDealOnly,
    // Not even from the recorded start.
    None,
};

class WayOutReview {
public:
    void begin(const DealRecord& record) noexcept;
    // Makes at most `budget` placements more; true once the finding is known.
    bool step(int64_t budget) noexcept;
    WayOutFinding finding() const noexcept { return _finding; }

    // Whether the record began at the deal (else at a resumed or changed position).
    bool fromDeal() const noexcept { return _fromDeal; }
    // The replay: from this position, these moves in order (the player's before the last, then
    // the solver's); empty when there was no way out.
    const Board& startBoard() const noexcept { return _startBoard; }
    const Tray& startTray() const noexcept { return _startTray; }
    const FixedList<WayOutMove, 3>& replay() const noexcept { return _replay; }

private:
    enum class Phase : uint8_t { BeforeLastMove, FromDeal, Done };

    void finish(WayOutFinding finding, const WayOutResult& found) noexcept;

    Board _startBoard;
    Tray _startTray;
    FixedList<WayOutMove, 3> _earlierMoves;
    WayOutSolver _solver;
    FixedList<WayOutMove, 3> _replay;
    Phase _phase = Phase::Done;
    WayOutFinding _finding = WayOutFinding::None;
    bool _fromDeal = false;
    bool _searchedBeforeLastMove = false;
};

} // namespace tess::rules
