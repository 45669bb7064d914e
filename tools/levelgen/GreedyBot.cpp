/*
 * Looks one drop ahead: choose tries each distinct tray shape at each anchor, lets evaluate score
 * the resulting position, and keeps the best. The helpers above them read the board as a 64-bit
 * mask in which bit x * 8 + y is set while the square accepts a cell, so one byte is one column.
 * The weights in evaluate are balanced against each other, and changing one shifts how the bot
 * trades progress against an open board.
 */
#include "tools/levelgen/GreedyBot.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace tess::levelgen {
namespace {

using rules::Board;
using rules::Mission;
using rules::ShapeTable;

constexpr uint64_t kTopRow = 0x8080808080808080ull;    // y == 7
constexpr uint64_t kBottomRow = 0x0101010101010101ull; // y == 0

// Accepting squares with no accepting neighbour: only a single cell can ever use them.
int isolatedSquares(uint64_t accept) noexcept
{
    // Moves the bit of y + 1 onto y. Without the mask, y = 0 of the next column would land on y =
    // 7 and pass for a neighbour. The shifts by 8 below need no mask, since bits leaving the board
    // fall off the word.
    const uint64_t up = (accept >> 1) & ~kTopRow;
    const uint64_t down = (accept << 1) & ~kBottomRow;
    const uint64_t right = accept >> 8;
    const uint64_t left = accept << 8;
    return std::popcount(accept & ~(up | down | left | right));
}

// Changes between accepting and refusing along rows and columns (board edges count as refusing):
// a ragged board fits fewer shapes.
int roughness(uint64_t accept) noexcept
{
    const uint64_t vertical = (accept ^ (accept >> 1)) & ~kTopRow;
    const uint64_t horizontal = (accept ^ (accept >> 8)) & 0x00FFFFFFFFFFFFFFull;
    // The pair masks leave out the border, so its open squares are counted here, corners twice. A
    // fully open board has no inner changes and scores 4 * 8 = 32.
    const int edges = std::popcount(accept & kBottomRow) + std::popcount(accept & kTopRow) +
                      std::popcount(accept & 0xFFull) + std::popcount(accept & 0xFF00000000000000ull);
    return std::popcount(vertical) + std::popcount(horizontal) + edges;
}

bool isTarget(const rules::Square& s, const Mission& m) noexcept
{
    if (s.life <= 0) return false;
    switch (m.missionType) {
    case rules::MISSION_STONE: return s.value == rules::kStone;
    case rules::MISSION_TILE: return s.tile;
    // The range test on c keeps c - 1 inside the eight-entry arrays. A colour whose target is
    // already met stops counting, so the bot turns to the colours still owed.
    case rules::MISSION_COLOR: {
        const int32_t c = s.colour();
        return c >= 1 && c <= 8 && s.value != rules::kTile &&
               m.colorProgress[static_cast<std::size_t>(c - 1)] < m.colorTargets[static_cast<std::size_t>(c - 1)];
    }
    default: return false;
    }
}

// Lines through mission targets, weighed by how full they are: drops that bring such lines
// near completion lead to the next hits.
double targetLinePotential(const Board& b, const Mission& m) noexcept
{
    if (m.missionType == rules::MISSION_SCORE) return 0.0;
    double total = 0.0;
    for (int line = 0; line < 8; ++line) {
        int rowFilled = 0, rowTargets = 0, columnFilled = 0, columnTargets = 0;
        for (int k = 0; k < 8; ++k) {
            const rules::Square& r = b.at(k, line);
            rowFilled += r.isFilled();
            rowTargets += isTarget(r, m);
            const rules::Square& c = b.at(line, k);
            columnFilled += c.isFilled();
            columnTargets += isTarget(c, m);
        }
        // Squaring favours nearly full lines: a row with two targets and six filled squares gives
        // 2 * 36 / 64 = 1.125, with three filled only 0.28. A target counts in both its row and
        // its column.
        total += rowTargets * (rowFilled * rowFilled) / 64.0 + columnTargets * (columnFilled * columnFilled) / 64.0;
    }
    return total;
}

} // namespace

// Each count is capped at its target, so overshooting earns nothing, and for colours a surplus in
// one cannot hide a shortage in another.
double missionProgress(const Mission& m) noexcept
{
    switch (m.missionType) {
    case rules::MISSION_SCORE: return std::min(m.missionProgress, m.missionTarget) / 10.0;
    case rules::MISSION_STONE:
    case rules::MISSION_TILE: return std::min(m.missionProgress, m.missionTarget);
    case rules::MISSION_COLOR: {
        double sum = 0;
        for (std::size_t k = 0; k < 8; ++k) sum += std::min(m.colorProgress[k], m.colorTargets[k]);
        return sum;
    }
    default: return 0.0;
    }
}

double GreedyBot::evaluate(const Board& after, const Mission& before, const Mission& afterMission,
                           const rules::DropResult& drop, const rules::Tray& rest, const rules::Dealer& dealer) const
{
    if (afterMission.isComplete()) return 1e9;
    const uint64_t accept = after.acceptMask();
    double value = 0.0;
    // One stone, one tile or ten points is worth 40, the same as five completed lines.
    value += 40.0 * (missionProgress(afterMission) - missionProgress(before));
    value += 8.0 * drop.lines;
    value += 1.0 * std::popcount(accept);
    value -= 6.0 * isolatedSquares(accept);
    value -= 1.0 * roughness(accept);
    value += 10.0 * targetLinePotential(after, afterMission);

    int fitCells = 0, allCells = 0;
    for (int32_t id : dealer.dealList()) {
        const rules::Shape& shape = ShapeTable::get(id);
        allCells += shape.count;
        if (ShapeTable::fitMask(shape, accept) != 0) fitCells += shape.count;
    }
    // Weighing by cell count makes losing room for a large shape cost more than losing a small
    // one. The term is 30 when every dealt shape still fits.
    if (allCells > 0) value += 30.0 * fitCells / allCells;

    // Each piece left in the tray without a place costs as much as five progress units, which
    // steers the bot away from blocking itself.
    for (const rules::Piece& p : rest.candidates)
        if (p.isEnabledBlock() && ShapeTable::fitMask(*p.shape(), accept) == 0) value -= 200.0;
    return value;
}

BotMove GreedyBot::choose(const Board& board, const rules::Tray& tray, const Mission& mission,
                          const rules::Dealer& dealer) const
{
    BotMove best;
    double bestValue = -std::numeric_limits<double>::infinity();
    rules::DropResult drop;
    for (int slot = 0; slot < 3; ++slot) {
        const rules::Piece& piece = tray[static_cast<std::size_t>(slot)];
        if (!piece.isEnabledBlock()) continue;
        bool seen = false; // an equal shape in an earlier slot gives the same drops
        for (int s = 0; s < slot; ++s) seen = seen || tray[static_cast<std::size_t>(s)].shapeId() == piece.shapeId();
        if (seen) continue;
        rules::Tray rest = tray;
        rest[static_cast<std::size_t>(slot)].clearBlock();
        // Clearing the lowest set bit each round visits the anchors in rising order; bit 19, for
        // example, is x = 2, y = 3.
        for (uint64_t anchors = board.fitAnchors(piece); anchors != 0; anchors &= anchors - 1) {
            const int at = std::countr_zero(anchors);
            Board copy = board;
            rules::Piece held = piece;
            copy.setDropBlock(held, at / 8, at % 8, drop);
            Mission m = mission;
            m.countDrop(drop);
            const double v = evaluate(copy, mission, m, drop, rest, dealer);
            // The strict comparison lets the first of equal drops win, by slot, then x, then y, so
            // the choice is repeatable. Starting from minus infinity means even a heavily
            // penalised drop beats returning no move.
            if (v > bestValue) {
                bestValue = v;
                best = {slot, at / 8, at % 8};
            }
        }
    }
    return best;
}

} // namespace tess::levelgen
