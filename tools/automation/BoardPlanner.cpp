/*
 * Plans tray drops on a flat array of 64 occupied flags. A drawn board is reduced to flags, each
 * square is tried as the landing point, the drop is simulated with its clears, and the chosen
 * placement can then be written as a drag command. Both choosers rest on the same fit test and the
 * same simulation, so they agree on what a legal drop does. Nothing is kept between calls: a
 * caller planning several pieces has to pass on the board that the simulation returns.
 */
#include "tools/automation/BoardPlanner.h"
#include <algorithm>
#include <sstream>
#include <tuple>

namespace {

constexpr float kSquare = 82;
constexpr float kBoardX = 31, kBoardY = 230;
constexpr float kLift = 200; // a held piece floats this far above the finger
constexpr int kSize = 8;

bool onBoard(int col, int row) { return col >= 0 && col < kSize && row >= 0 && row < kSize; }
// Column-major, so (2, 3) is index 19, the same order as BoardImage. A negative argument would
// turn into a huge index, which is why the range test comes first.
size_t at(int col, int row) { return static_cast<size_t>(col * kSize + row); }

bool lineFull(const BoardPlanner::Filled& b, int line, bool column)
{
    for (int i = 0; i < kSize; ++i)
        if (!b[column ? at(line, i) : at(i, line)]) return false;
    return true;
}

// How close the lines are to clearing: the sum of their filled counts squared, over the lines
// through a target square, or over all lines when there is no target.
int lineFill(const BoardPlanner::Filled& b, const BoardPlanner::Filled& targets)
{
    const bool anyTarget = std::find(targets.begin(), targets.end(), true) != targets.end();
    int sum = 0;
    for (int line = 0; line < kSize; ++line) {
        for (const bool column : {true, false}) {
            int count = 0;
            bool hasTarget = false;
            for (int i = 0; i < kSize; ++i) {
                const size_t square = column ? at(line, i) : at(i, line);
                count += b[square];
                hasTarget = hasTarget || targets[square];
            }
            // Squaring prefers one nearly full line to two half-full ones: counts of 6 and 2 give
            // 40, while 4 and 4 give 32. A square counts once for its column and once for its row.
            if (hasTarget || !anyTarget) sum += count * count;
        }
    }
    return sum;
}

} // namespace

BoardPlanner::Filled BoardPlanner::filled(const BoardImage& board)
{
    Filled f{};
    for (size_t i = 0; i < f.size(); ++i) f[i] = !board[i].empty();
    return f;
}

bool BoardPlanner::fits(const Filled& board, const TrayPiece& piece, int col, int row)
{
    for (const auto& [dx, dy] : piece.offsets) {
        // The range test must stay on the left, since it keeps the lookup from running outside the
        // array.
        if (!onBoard(col + dx, row + dy) || board[at(col + dx, row + dy)]) return false;
    }
    return true;
}

bool BoardPlanner::anyFit(const Filled& board, const TrayPiece& piece)
{
    for (int col = 0; col < kSize; ++col)
        for (int row = 0; row < kSize; ++row)
            if (fits(board, piece, col, row)) return true;
    return false;
}

// Expects a placement that fits has accepted; neither bounds nor overlap are checked again here.
BoardPlanner::Filled BoardPlanner::place(const Filled& board, const TrayPiece& piece, int col, int row, int* lines)
{
    Filled next = board;
    for (const auto& [dx, dy] : piece.offsets) next[at(col + dx, row + dy)] = true;
    std::array<bool, kSize> fullColumns{}, fullRows{};
    int count = 0;
    // Every full line is found before any square is emptied. Emptying a full column at once would
    // punch a hole in a full row crossing it, and that row would no longer count.
    for (int i = 0; i < kSize; ++i) {
        fullColumns[static_cast<size_t>(i)] = lineFull(next, i, true);
        fullRows[static_cast<size_t>(i)] = lineFull(next, i, false);
        count += fullColumns[static_cast<size_t>(i)] + fullRows[static_cast<size_t>(i)];
    }
    for (int c = 0; c < kSize; ++c)
        for (int r = 0; r < kSize; ++r)
            if (fullColumns[static_cast<size_t>(c)] || fullRows[static_cast<size_t>(r)]) next[at(c, r)] = false;
    if (lines) *lines = count;
    return next;
}

std::optional<Placement> BoardPlanner::choose(const Filled& board, const TrayPiece& piece)
{
    std::optional<Placement> anyPlace;
    for (int col = 0; col < kSize; ++col) {
        for (int row = 0; row < kSize; ++row) {
            if (!fits(board, piece, col, row)) continue;
            int lines = 0;
            place(board, piece, col, row, &lines);
            // The first fit without a clear ends the search, so anyPlace is returned only when
            // each fit clears something.
            if (lines == 0) return Placement{piece.slot, col, row};
            if (!anyPlace) anyPlace = Placement{piece.slot, col, row};
        }
    }
    return anyPlace;
}

std::optional<Placement> BoardPlanner::chooseClearing(const Filled& board, const TrayPiece& piece,
                                                      const Filled& targets)
{
    std::optional<Placement> best;
    // Lower than any real gain, so the first fit is always taken, even one that scores all zeros.
    std::tuple<int, int, int> bestGain{-1, -1, -1};
    for (int col = 0; col < kSize; ++col) {
        for (int row = 0; row < kSize; ++row) {
            if (!fits(board, piece, col, row)) continue;
            int lines = 0;
            const Filled next = place(board, piece, col, row, &lines);
            int emptied = 0;
            for (size_t i = 0; i < next.size(); ++i) emptied += targets[i] && !next[i];
            // Squares a clear empties of the lines' fill no longer count: judge by the board before.
            const std::tuple gain{emptied, lines, lineFill(lines ? board : next, targets)};
            // Tuples compare from left to right: {1, 0, 5} beats {0, 3, 90}. The strict comparison
            // leaves ties with the earliest column, then row.
            if (gain > bestGain) {
                bestGain = gain;
                best = Placement{piece.slot, col, row};
            }
        }
    }
    return best;
}

std::string BoardPlanner::dragLine(const TrayPiece& piece, const Placement& to)
{
    // Centre of the square: column 2 gives 31 + 41 + 164 = 236.
    const float targetX = kBoardX + kSquare / 2 + kSquare * static_cast<float>(to.col);
    const float targetY = kBoardY + kSquare / 2 + kSquare * static_cast<float>(to.row);
    std::ostringstream line;
    // The anchor is subtracted so that the first cell, not the piece's origin, meets the centre.
    // The lift is subtracted because the finger has to stay below the piece: row 0 with anchorY 0
    // gives 271 - 200 = 71.
    line << "drag " << piece.homeX << ' ' << piece.homeY << ' ' << targetX - piece.anchorX << ' '
         << targetY - kLift - piece.anchorY << " 0.3";
    return line.str();
}
