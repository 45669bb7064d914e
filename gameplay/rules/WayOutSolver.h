#pragma once
// WayOutSolver: answers "could the pieces still in the tray all have been placed?" From a board
// and a tray it searches every order and every anchor of the tray's pieces, with the clears
// applied between pieces exactly as the drop applies them, and returns the first way out found
// or proves that there is none. The search runs in slices of a set number of placements, so a
// screen can spread it over frames. Holds a few board copies (about 30 KB); never allocates.

#include "gameplay/rules/Board.h"
#include "gameplay/rules/FixedList.h"
#include "gameplay/rules/Piece.h"
#include "gameplay/rules/PlainBoard.h"

#include <array>
#include <cstdint>
#include <variant>

namespace tess::rules {

// One placement: the tray slot and the square under the anchor cell.
struct WayOutMove {
    int8_t slot;
    int8_t x;
    int8_t y;
    friend constexpr bool operator==(const WayOutMove&, const WayOutMove&) = default;
};

enum class WayOutVerdict : uint8_t { Searching, WayOut, NoWayOut };

struct WayOutResult {
    WayOutVerdict verdict = WayOutVerdict::Searching;
    // The way out in the order of play (verdict WayOut); empty otherwise.
    FixedList<WayOutMove, 3> moves;
    // Placements tried so far (the measure of the work done).
    int64_t placements = 0;
};

namespace detail {

// The full rules on a Board copy: stones, tiles, fixed blocks and guide images.
struct RulesState {
    Board board;
    DropResult scratch;
};

// Depth-first search over one kind of state, resumable between slices.
template <class State>
class TraySearch {
public:
    TraySearch(const State& start, const Tray& tray) noexcept;
    // Runs until the verdict is known or `budget` more placements were made.
    void run(int64_t budget, WayOutResult& result) noexcept;

private:
    struct Frame {
        State state;
        uint64_t accept = 0;
        uint8_t remaining = 0; // bit per tray slot still to place
        int8_t slot = -1;      // the piece being tried here
        uint64_t anchors = 0;  // its fitting anchors not tried yet
        int8_t anchor = -1;    // the anchor of the placement that led to the frame below
    };

    bool nextPiece(Frame& frame) const noexcept;
    void finish(WayOutResult& result, int placed) const noexcept;

    Tray _pieces;
    std::array<Frame, 4> _frames{};
    int _depth = 0;
};

} // namespace detail

class WayOutSolver {
public:
    // Starts a fresh search for the enabled pieces of `tray` on `board`.
    void begin(const Board& board, const Tray& tray) noexcept;
    // Makes at most `budget` placements more; true once the verdict is known (or before any
    // begin, when there is nothing to search).
    bool step(int64_t budget) noexcept;
    bool done() const noexcept { return _result.verdict != WayOutVerdict::Searching; }
    const WayOutResult& result() const noexcept { return _result; }

    // The whole search at once.
    static WayOutResult solve(const Board& board, const Tray& tray) noexcept;

private:
    std::variant<std::monostate, detail::TraySearch<PlainBoard>, detail::TraySearch<detail::RulesState>> _search;
    WayOutResult _result;
};

} // namespace tess::rules
