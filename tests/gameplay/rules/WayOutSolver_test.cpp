#include "gameplay/rules/WayOutSolver.h"

#include "RulesTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace tess::rules {
namespace {

using test::boardFromPicture;
using test::fullBoardExcept;
using test::trayOf;

// Plays the moves through the real drop; true when each one fits and the tray ends empty.
bool replayPlacesAll(Board board, Tray tray, const WayOutResult& result)
{
    for (const WayOutMove& m : result.moves) {
        Piece& piece = tray[static_cast<std::size_t>(m.slot)];
        if (!piece.isEnabledBlock() || !board.isDropAble(piece, m.x, m.y)) return false;
        board.setDropBlock(piece, m.x, m.y);
    }
    return tray.isNeedMoreDPBlock();
}

// The pieces of `order` (tray slots) placed one after another at every anchor, through the real
// drop, with no pruning: can they all be placed in that order?
bool placesAllInOrder(const Board& board, const Tray& tray, const std::vector<int>& order, std::size_t next = 0)
{
    if (next == order.size()) return true;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            Piece piece = tray[static_cast<std::size_t>(order[next])];
            if (!board.isDropAble(piece, x, y)) continue;
            Board after = board;
            after.setDropBlock(piece, x, y);
            if (placesAllInOrder(after, tray, order, next + 1)) return true;
        }
    return false;
}

// The orders of the enabled slots that place the whole tray.
std::vector<std::vector<int>> workingOrders(const Board& board, const Tray& tray)
{
    std::vector<int> order;
    for (int slot = 0; slot < 3; ++slot)
        if (tray[static_cast<std::size_t>(slot)].isEnabledBlock()) order.push_back(slot);
    std::vector<std::vector<int>> working;
    do {
        if (placesAllInOrder(board, tray, order)) working.push_back(order);
    } while (std::next_permutation(order.begin(), order.end()));
    return working;
}

std::vector<int> slotsOf(const WayOutResult& result)
{
    std::vector<int> slots;
    for (const WayOutMove& m : result.moves) slots.push_back(m.slot);
    return slots;
}

struct FoundCase {
    const char* name;
    Board board;
    Tray tray;
};

TEST(WayOutSolver, FoundWaysOutReplayThroughTheRules)
{
    const FoundCase cases[] = {
        {"three singles on an empty board", Board{}, trayOf({311, 311, 311})},
        {"big pieces on an empty board", Board{}, trayOf({391, 852, 851})},
        {"two pieces left of the deal", fullBoardExcept({{0, 0}, {1, 0}, {5, 5}}), trayOf({0, 422, 311})},
        // Only the first line of four fits; it clears row 0 for the other two.
        {"room made by a clear", fullBoardExcept({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}), trayOf({644, 644, 644})},
        {"a piece on a tile completing lines",
         boardFromPicture(
             {"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXX.", "T.XXXXXX"}),
         trayOf({422, 311, 311})},
    };
    for (const FoundCase& c : cases) {
        const WayOutResult result = WayOutSolver::solve(c.board, c.tray);
        ASSERT_EQ(result.verdict, WayOutVerdict::WayOut) << c.name;
        EXPECT_TRUE(replayPlacesAll(c.board, c.tray, result)) << c.name;
    }
}

TEST(WayOutSolver, AnEmptyTrayIsAlreadyOut)
{
    const WayOutResult result = WayOutSolver::solve(fullBoardExcept({}), Tray{});
    EXPECT_EQ(result.verdict, WayOutVerdict::WayOut);
    EXPECT_TRUE(result.moves.empty());
}

// Two holes in every row and column, never side by side: the flat pair and the line of four
// never fit, and the single cell fills one hole without completing a line.
Board twoHolesPerLine()
{
    std::vector<std::pair<int, int>> holes;
    for (int y = 0; y < 8; ++y) {
        holes.emplace_back(y, y);
        holes.emplace_back((y + 4) % 8, y);
    }
    Board board = fullBoardExcept({});
    for (auto [x, y] : holes) board.at(x, y).clearCell();
    return board;
}

TEST(WayOutSolver, ProvesThatThereIsNone)
{
    const Board board = twoHolesPerLine();
    const Tray tray = trayOf({311, 422, 644});
    const WayOutResult result = WayOutSolver::solve(board, tray);
    EXPECT_EQ(result.verdict, WayOutVerdict::NoWayOut);
    EXPECT_TRUE(result.moves.empty());
    EXPECT_TRUE(workingOrders(board, tray).empty()) << "the fixture has a way out after all";
}

// Row 0 full but for (0, 0), column 7 full, isolated holes elsewhere. Only the single cell fits
// at first; at (0, 0) it clears row 0, where only the flat five fits; at x 3..7 it fills (7, 0)
// and clears column 7, the one place for the upright five.
Board oneOrderBoard()
{
    Board board = fullBoardExcept({{0, 0}});
    for (int x = 0; x < 7; ++x)
        for (int y = 1; y < 8; ++y)
            if ((x + y) % 3 == 0) board.at(x, y).clearCell();
    return board;
}

TEST(WayOutSolver, FindsTheOnlyOrderOfSixThatWorks)
{
    const Board board = oneOrderBoard();
    const Tray tray = trayOf({851, 852, 311});
    ASSERT_EQ(workingOrders(board, tray), (std::vector<std::vector<int>>{{2, 1, 0}})) << "fixture";
    const WayOutResult result = WayOutSolver::solve(board, tray);
    ASSERT_EQ(result.verdict, WayOutVerdict::WayOut);
    EXPECT_EQ(slotsOf(result), (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(replayPlacesAll(board, tray, result));
}

TEST(WayOutSolver, TheClearBetweenPiecesIsWhatMakesRoom)
{
    // Full but for three squares of row 0: the 2 x 2 only fits once a clear has opened room.
    const Board board = fullBoardExcept({{5, 0}, {6, 0}, {7, 0}});
    const Tray tray = trayOf({641, 534, 311});
    ASSERT_FALSE(board.isPlayAble(641));
    const WayOutResult result = WayOutSolver::solve(board, tray);
    ASSERT_EQ(result.verdict, WayOutVerdict::WayOut);
    EXPECT_TRUE(replayPlacesAll(board, tray, result));
    EXPECT_NE(result.moves[0].slot, 0) << "the square cannot come first";
}

// Stones keep their remaining lives through a clear: the square under the stone only opens when
// its last life goes.
TEST(WayOutSolver, AStoneWithLivesLeftStillBlocks)
{
    struct Case {
        int32_t life;
        WayOutVerdict verdict;
    };
    for (const Case c : {Case{1, WayOutVerdict::WayOut}, Case{2, WayOutVerdict::NoWayOut}}) {
        // Row 0 full but for (7, 0), a stone at (0, 0); the 2 x 2 needs (0..1, 0..1).
        Board board = fullBoardExcept({{7, 0}, {0, 1}, {1, 1}, {0, 5}, {1, 5}, {4, 3}, {4, 6}, {6, 3}, {6, 6}});
        board.at(0, 0).setBlock(kStone, c.life);
        const Tray tray = trayOf({641, 311, 0});
        EXPECT_EQ(workingOrders(board, tray).empty(), c.verdict == WayOutVerdict::NoWayOut)
            << "fixture, life " << c.life;
        const WayOutResult result = WayOutSolver::solve(board, tray);
        EXPECT_EQ(result.verdict, c.verdict) << "life " << c.life;
        if (result.verdict == WayOutVerdict::WayOut) {
            EXPECT_TRUE(replayPlacesAll(board, tray, result));
        }
    }
}

// A random crowded board: mostly blocks; with stones, tiles, fixed blocks and guide images when
// `special`.
Board randomCrowdedBoard(std::mt19937& gen, bool special)
{
    Board board;
    const int holes = 8 + static_cast<int>(gen() % 16);
    for (Square& s : board.squares()) s.setBlock(100 * (1 + static_cast<int32_t>(gen() % 8)));
    for (int k = 0; k < holes; ++k) board[static_cast<int>(gen() % 64)].clearCell();
    if (special)
        for (int k = 0; k < 6; ++k) {
            Square& s = board[static_cast<int>(gen() % 64)];
            switch (gen() % 5) {
            case 0: s.setBlock(kStone, 1 + static_cast<int32_t>(gen() % 3)); break;
            case 1: s.setBlock(kTile, 1 + static_cast<int32_t>(gen() % 2)); break;
            case 2: s.setBlock(kFixedBlock, 1); break;
            case 3:
                s.clearCell();
                s.setGuideImage();
                break;
            default: s.setBlock(kEmpty); break;
            }
        }
    return board;
}

Tray randomTray(std::mt19937& gen)
{
    Tray tray;
    for (Piece& piece : tray.candidates)
        if (gen() % 6 != 0) piece.createBlock(ShapeTable::kAllIds[gen() % ShapeTable::kAllIds.size()]);
    return tray;
}

// Against an exhaustive search through the real drop: the same verdict, and every way out found
// replays. Plain boards go through the bit masks, the others through the full rules.
TEST(WayOutSolver, AgreesWithAnExhaustiveSearch)
{
    std::mt19937 gen(20);
    std::array<int, 2> verdicts{};
    for (int round = 0; round < 600; ++round) {
        const Board board = randomCrowdedBoard(gen, round % 2 == 1);
        const Tray tray = randomTray(gen);
        const WayOutResult result = WayOutSolver::solve(board, tray);
        const bool exists = !workingOrders(board, tray).empty();
        ASSERT_EQ(result.verdict, exists ? WayOutVerdict::WayOut : WayOutVerdict::NoWayOut) << "round " << round;
        if (exists) {
            ASSERT_TRUE(replayPlacesAll(board, tray, result)) << "round " << round;
        }
        ++verdicts[exists];
    }
    EXPECT_GT(verdicts[0], 50) << "too few boards without a way out to mean anything";
    EXPECT_GT(verdicts[1], 50) << "too few boards with a way out to mean anything";
}

TEST(WayOutSolver, ASearchInSlicesEndsWithTheSameAnswer)
{
    std::mt19937 gen(5);
    for (int round = 0; round < 100; ++round) {
        const Board board = randomCrowdedBoard(gen, round % 2 == 1);
        const Tray tray = randomTray(gen);
        const WayOutResult whole = WayOutSolver::solve(board, tray);
        WayOutSolver solver;
        solver.begin(board, tray);
        int64_t before = 0;
        while (!solver.step(3)) {
            ASSERT_LE(solver.result().placements - before, 3) << "a slice went over its budget";
            ASSERT_EQ(solver.result().verdict, WayOutVerdict::Searching);
            before = solver.result().placements;
        }
        EXPECT_EQ(solver.result().verdict, whole.verdict) << "round " << round;
        EXPECT_EQ(slotsOf(solver.result()), slotsOf(whole)) << "round " << round;
        EXPECT_EQ(solver.result().placements, whole.placements) << "round " << round;
    }
}

TEST(WayOutSolver, BeginForgetsTheLastSearch)
{
    WayOutSolver solver;
    EXPECT_TRUE(solver.step(10)) << "nothing asked, nothing to do";
    solver.begin(twoHolesPerLine(), trayOf({311, 422, 644}));
    while (!solver.step(1000)) {}
    ASSERT_EQ(solver.result().verdict, WayOutVerdict::NoWayOut);
    solver.begin(Board{}, trayOf({311, 311, 311}));
    EXPECT_EQ(solver.result().verdict, WayOutVerdict::Searching);
    while (!solver.step(1000)) {}
    EXPECT_EQ(solver.result().verdict, WayOutVerdict::WayOut);
    EXPECT_EQ(solver.result().moves.size(), 3u);
}

} // namespace
} // namespace tess::rules
