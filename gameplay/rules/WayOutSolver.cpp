/*
 * Searches depth first through the orders and anchors of the tray's enabled pieces, with one frame
 * per depth, so a search that runs out of budget goes on later from the same point. begin picks
 * the state: PlainBoard's mask when the board converts to one, else a full Board played with
 * setDropBlock. The loop in run is the same for both, because acceptMaskOf and play hide the
 * difference. Once the verdict is no longer Searching, further steps change nothing until the next
 * begin.
 */
#include "gameplay/rules/WayOutSolver.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace tess::rules {
namespace {

uint64_t acceptMaskOf(const PlainBoard& state) noexcept { return state.acceptMask(); }
uint64_t acceptMaskOf(const detail::RulesState& state) noexcept { return state.board.acceptMask(); }

void play(PlainBoard& child, const PlainBoard& parent, const Piece& piece, int anchor) noexcept
{
    child = parent;
    child.drop(*piece.shape(), anchor);
}

void play(detail::RulesState& child, const detail::RulesState& parent, Piece piece, int anchor) noexcept
{
    child.board = parent.board;
    // Undoes the numbering x * 8 + y: anchor 19 is x = 2, y = 3.
    child.board.setDropBlock(piece, anchor / Board::kSize, anchor % Board::kSize, child.scratch);
}

uint8_t enabledSlots(const Tray& tray) noexcept
{
    uint8_t slots = 0;
    for (std::size_t slot = 0; slot < 3; ++slot)
        if (tray[slot].isEnabledBlock()) slots |= static_cast<uint8_t>(1u << slot);
    return slots;
}

} // namespace

namespace detail {

template <class State>
TraySearch<State>::TraySearch(const State& start, const Tray& tray) noexcept : _pieces(tray)
{
    Frame& root = _frames[0];
    root.state = start;
    root.accept = acceptMaskOf(start);
    root.remaining = enabledSlots(tray);
}

// Moves the frame on to its next piece still to place, skipping a piece whose shape an earlier
// remaining slot has (the same shape leads to the same positions). False when none is left.
template <class State>
bool TraySearch<State>::nextPiece(Frame& frame) const noexcept
{
    // With equal shapes in slots 0 and 2, slot 2 is passed over while slot 0 is unplaced, but is
    // tried in the frames below once slot 0 has been played.
    for (int slot = frame.slot + 1; slot < 3; ++slot) {
        if (!(frame.remaining >> slot & 1u)) continue;
        const Shape* shape = _pieces[static_cast<std::size_t>(slot)].shape();
        bool seen = false;
        for (int earlier = 0; earlier < slot; ++earlier)
            seen = seen ||
                   ((frame.remaining >> earlier & 1u) && _pieces[static_cast<std::size_t>(earlier)].shape() == shape);
        if (seen) continue;
        frame.slot = static_cast<int8_t>(slot);
        // This may be 0 when the piece fits nowhere; run then finds no anchors and asks for the
        // next piece.
        frame.anchors = ShapeTable::fitMask(*shape, frame.accept);
        return true;
    }
    return false;
}

template <class State>
void TraySearch<State>::finish(WayOutResult& result, int placed) const noexcept
{
    result.verdict = WayOutVerdict::WayOut;
    result.moves.clear();
    // Frames 0 to placed - 1 still hold the slot and anchor last chosen at their depth, which
    // together are the current path.
    for (int d = 0; d < placed; ++d) {
        const Frame& f = _frames[static_cast<std::size_t>(d)];
        result.moves.push_back(WayOutMove{f.slot, static_cast<int8_t>(f.anchor / Board::kSize),
                                          static_cast<int8_t>(f.anchor % Board::kSize)});
    }
}

template <class State>
void TraySearch<State>::run(int64_t budget, WayOutResult& result) noexcept
{
    while (result.verdict == WayOutVerdict::Searching) {
        Frame& f = _frames[static_cast<std::size_t>(_depth)];
        // Reached only when the tray had no enabled piece at the start, since the last piece never
        // opens a frame of its own. The answer is then a way out with no moves.
        if (f.remaining == 0) {
            finish(result, _depth);
            return;
        }
        // This piece has no anchors left, so take the frame's next piece, or go back to the parent
        // and its untried anchors. At depth 0 there is no parent, and the search is exhausted.
        if (f.anchors == 0) {
            if (nextPiece(f)) continue;
            if (_depth == 0) {
                result.verdict = WayOutVerdict::NoWayOut;
                return;
            }
            --_depth;
            continue;
        }
        const int anchor = std::countr_zero(f.anchors);
        f.anchor = static_cast<int8_t>(anchor);
        // The last piece needs only to fit: whatever it clears, the tray is then empty.
        if (std::has_single_bit(f.remaining)) {
            finish(result, _depth + 1);
            return;
        }
        // Tested before the anchor's bit is cleared, so the next run meets the same anchor again
        // and skips nothing.
        if (budget-- <= 0) return;
        // Clears the lowest set bit, the anchor just taken: 1100 in binary becomes 1000.
        f.anchors &= f.anchors - 1;
        Frame& child = _frames[static_cast<std::size_t>(_depth + 1)];
        const Piece& piece = _pieces[static_cast<std::size_t>(f.slot)];
        play(child.state, f.state, piece, anchor);
        child.accept = acceptMaskOf(child.state);
        child.remaining = static_cast<uint8_t>(f.remaining & ~(1u << f.slot));
        // Frames are reused by sibling branches; without this reset the child would start after
        // the slot its previous use had reached.
        child.slot = -1;
        child.anchors = 0;
        ++result.placements;
        ++_depth;
    }
}

template class TraySearch<PlainBoard>;
template class TraySearch<RulesState>;

} // namespace detail

void WayOutSolver::begin(const Board& board, const Tray& tray) noexcept
{
    _result = WayOutResult{};
    if (const std::optional<PlainBoard> plain = PlainBoard::from(board))
        _search.emplace<detail::TraySearch<PlainBoard>>(*plain, tray);
    else _search.emplace<detail::TraySearch<detail::RulesState>>(detail::RulesState{board, {}}, tray);
}

bool WayOutSolver::step(int64_t budget) noexcept
{
    if (std::holds_alternative<std::monostate>(_search)) return true; // nothing was asked
    std::visit(
        [&](auto& search) {
            // The monostate has no run, and visit must compile for it even though the test above
            // has already returned.
            if constexpr (!std::is_same_v<std::decay_t<decltype(search)>, std::monostate>) search.run(budget, _result);
        },
        _search);
    return done();
}

WayOutResult WayOutSolver::solve(const Board& board, const Tray& tray) noexcept
{
    WayOutSolver solver;
    solver.begin(board, tray);
    while (!solver.step(INT64_MAX)) {}
    return solver.result();
}

} // namespace tess::rules
