// Benchmarks of the rules core: the fit test, a drop with a six-line clear, a deal.
// Targets (one core): isPlayAble >= 1,000,000/s, six-line drop >= 1,000,000/s, deal >= 200,000/s.

#include "gameplay/rules/Board.h"
#include "gameplay/rules/Dealer.h"

#include <benchmark/benchmark.h>

using namespace tess::rules;

namespace {

// Nearly full: only scattered single squares free, so none of the three pieces fits and
// isPlayAble has to try all three (the worst case).
Board nearlyFullBoard()
{
    Board board;
    for (Square& s : board.squares()) s.setBlock(100);
    for (auto [x, y] : {std::pair{0, 0}, {2, 3}, {4, 6}, {6, 1}, {7, 5}, {1, 7}, {5, 4}, {3, 0}})
        board.at(x, y).clearCell();
    return board;
}

// Rows 0..2 and columns 0..2 complete apart from the 3 x 3 corner: a 391 at (1, 1) clears six
// lines; stones and a tile in the lines make the pass do every kind of work.
Board sixLineBoard()
{
    Board board;
    for (int k = 3; k < 8; ++k)
        for (int j = 0; j < 3; ++j) {
            board.at(k, j).setBlock(100 * (1 + (k + j) % 8));
            board.at(j, k).setBlock(100 * (1 + (k * j) % 8));
        }
    board.at(5, 1).setBlock(kStone, 3);
    board.at(1, 6).setBlock(kStone, 1);
    board.at(6, 6).setBlock(200); // outside the lines
    board.at(7, 0).gold = true;
    return board;
}

// Crowded: a ring of free squares and a few holes; many draws of big shapes do not fit.
Board crowdedBoard()
{
    Board board;
    for (Square& s : board.squares()) s.setBlock(100);
    for (int k = 0; k < 8; ++k) board.at(k, 4).clearCell();
    for (auto [x, y] : {std::pair{1, 1}, {1, 2}, {6, 6}, {3, 7}}) board.at(x, y).clearCell();
    return board;
}

void BM_IsPlayAbleThreePiecesNearlyFull(benchmark::State& state)
{
    const Board board = nearlyFullBoard();
    Tray tray;
    tray[0].createBlock(391);
    tray[1].createBlock(852);
    tray[2].createBlock(645);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&board);
        benchmark::DoNotOptimize(board.isPlayAble(tray));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IsPlayAbleThreePiecesNearlyFull);

void BM_DropSixLineClear(benchmark::State& state)
{
    const Board start = sixLineBoard();
    Board board;
    DropResult result;
    Piece piece;
    for (auto _ : state) {
        board = start;
        piece.createBlock(391);
        board.setDropBlock(piece, 1, 1, result);
        benchmark::DoNotOptimize(result.lines);
        benchmark::ClobberMemory();
    }
    if (result.lines != 6) state.SkipWithError("the drop did not clear six lines");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DropSixLineClear);

// Deals on one board: the draws a deal needs before its three pieces fit.
void dealOn(benchmark::State& state, const Board& board)
{
    Dealer dealer;
    Random::seedRandom(42);
    Random random;
    Tray tray;
    long draws = 0;
    for (auto _ : state) {
        const DealResult r = dealer.createDPBlock(board, random, tray);
        draws += r.draws;
        benchmark::DoNotOptimize(tray);
    }
    state.counters["draws/deal"] =
        benchmark::Counter(static_cast<double>(draws) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}

void BM_DealCrowdedBoard(benchmark::State& state) { dealOn(state, crowdedBoard()); }
BENCHMARK(BM_DealCrowdedBoard);

// Only single squares free: most draws of three fit nowhere and are redrawn (about six per deal).
void BM_DealNearlyFullBoard(benchmark::State& state) { dealOn(state, nearlyFullBoard()); }
BENCHMARK(BM_DealNearlyFullBoard);

} // namespace

BENCHMARK_MAIN();
