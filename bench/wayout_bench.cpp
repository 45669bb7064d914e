// Benchmarks of the way-out search: 10,000 lost classic games of a greedy player, solved from
// the last deal and from the move before the last; time per search (median, p99, max) and the
// share of lost games that had a way out; the review the results screen runs, with the share of
// each of its findings. Also the cost of one placement on each kind of board.
// Target: every search within a 60 Hz frame (16.7 ms), on one core.

#include "LostClassicGames.h"

#include "gameplay/data/BlockLevelData.h"
#include "gameplay/data/ClassicData.h"
#include "gameplay/rules/WayOutReview.h"
#include "gameplay/rules/WayOutSolver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

using namespace tess::rules;

namespace {

constexpr int kGames = 10000;

std::string readData(std::string_view path)
{
    std::ifstream in(std::string(TESS_SOURCE_DIR "/resources/") + std::string(path), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

const LostGames& lostGames()
{
    static const LostGames games =
        playLostClassicGames(kGames, readData(kClassicDataPath), readData(kBlockLevelDataPath));
    return games;
}

// The position before the player's last move: the deal with every move but the last replayed.
void beforeLastMove(const LostPosition& p, Board& board, Tray& tray)
{
    board = p.deal;
    tray = p.dealt;
    for (std::size_t i = 0; i + 1 < p.played.size(); ++i) {
        const WayOutMove& m = p.played[i];
        board.setDropBlock(tray[static_cast<std::size_t>(m.slot)], m.x, m.y);
    }
}

double percentile(std::vector<double> sorted, double q)
{
    const auto at = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

// Solves every lost game once per iteration, timing each search on its own.
template <class Start>
void solveAll(benchmark::State& state, Start start)
{
    const LostGames& games = lostGames();
    std::vector<double> micros(games.positions.size());
    int64_t found = 0;
    int64_t mostPlacements = 0;
    for (auto _ : state) {
        found = 0;
        for (std::size_t i = 0; i < games.positions.size(); ++i) {
            Board board;
            Tray tray;
            start(games.positions[i], board, tray);
            const auto t0 = std::chrono::steady_clock::now();
            const WayOutResult r = WayOutSolver::solve(board, tray);
            const auto t1 = std::chrono::steady_clock::now();
            micros[i] = std::chrono::duration<double, std::micro>(t1 - t0).count();
            found += r.verdict == WayOutVerdict::WayOut;
            mostPlacements = std::max(mostPlacements, r.placements);
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["positions"] = static_cast<double>(games.positions.size());
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["max_us"] = micros.back();
    state.counters["way_out_pct"] = 100.0 * static_cast<double>(found) / static_cast<double>(games.positions.size());
    state.counters["max_placements"] = static_cast<double>(mostPlacements);
    state.counters["moves_played"] = static_cast<double>(games.moves);
    state.counters["unfinished_games"] = games.unfinished;
}

void BM_WayOutFromLastDeal(benchmark::State& state)
{
    solveAll(state, [](const LostPosition& p, Board& board, Tray& tray) {
        board = p.deal;
        tray = p.dealt;
    });
}
BENCHMARK(BM_WayOutFromLastDeal)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WayOutBeforeLastMove(benchmark::State& state) { solveAll(state, beforeLastMove); }
BENCHMARK(BM_WayOutBeforeLastMove)->Unit(benchmark::kMillisecond)->Iterations(3);

// The review the results screen runs: the game's deal record, then from before the last move and,
// when none was left there, from the deal. Time per review and the share of each finding.
void BM_WayOutReviewOfLostGames(benchmark::State& state)
{
    const LostGames& games = lostGames();
    std::vector<DealRecord> records(games.positions.size());
    for (std::size_t i = 0; i < games.positions.size(); ++i) {
        const LostPosition& p = games.positions[i];
        records[i].begin(p.deal, p.dealt, true);
        Board board = p.deal;
        Tray tray = p.dealt;
        for (const WayOutMove& m : p.played) {
            board.setDropBlock(tray[static_cast<std::size_t>(m.slot)], m.x, m.y);
            records[i].sync(board, tray);
        }
    }
    std::vector<double> micros(records.size());
    std::array<int64_t, 4> findings{};
    for (auto _ : state) {
        findings = {};
        for (std::size_t i = 0; i < records.size(); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            WayOutReview review;
            review.begin(records[i]);
            while (!review.step(INT64_MAX)) {}
            const auto t1 = std::chrono::steady_clock::now();
            micros[i] = std::chrono::duration<double, std::micro>(t1 - t0).count();
            ++findings[static_cast<std::size_t>(review.finding())];
        }
    }
    std::sort(micros.begin(), micros.end());
    const auto share = [&](WayOutFinding f) {
        return 100.0 * static_cast<double>(findings[static_cast<std::size_t>(f)]) / static_cast<double>(records.size());
    };
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["max_us"] = micros.back();
    state.counters["at_last_move_pct"] = share(WayOutFinding::AtLastMove);
    state.counters["from_deal_only_pct"] = share(WayOutFinding::FromDealOnly);
    state.counters["none_pct"] = share(WayOutFinding::None);
}
BENCHMARK(BM_WayOutReviewOfLostGames)->Unit(benchmark::kMillisecond)->Iterations(3);

// Columns 0, 2, 4, 6 empty, the others full (of blocks, or of stones with three lives): the
// single and the upright pair fit everywhere there, the flat pair never does; every order and
// anchor is tried before the search gives up.
Board stripes(bool stones)
{
    Board board;
    for (int x = 1; x < 8; x += 2)
        for (int y = 0; y < 8; ++y) {
            if (stones) board.at(x, y).setBlock(kStone, 3);
            else board.at(x, y).setBlock(100);
        }
    return board;
}

void BM_WayOutNoneOnStripes(benchmark::State& state)
{
    const Board board = stripes(state.range(0) != 0);
    Tray tray;
    tray[0].createBlock(311);
    tray[1].createBlock(421);
    tray[2].createBlock(422);
    WayOutResult r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&board);
        r = WayOutSolver::solve(board, tray);
        benchmark::DoNotOptimize(&r);
    }
    state.counters["placements"] = static_cast<double>(r.placements);
    state.counters["placements_per_s"] = benchmark::Counter(
        static_cast<double>(r.placements) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WayOutNoneOnStripes)->Arg(0)->ArgName("stones")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WayOutNoneOnStripes)->Arg(1)->ArgName("stones")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
