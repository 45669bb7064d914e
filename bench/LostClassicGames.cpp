/*
 * Produces lost positions by playing whole games with a greedy player that slips now and then. For
 * each seed, the dealer fills the tray, chooseMove picks a drop, and the score updates the piece
 * level before the next deal. Each new deal replaces the saved position, so what remains at the
 * loss is the last deal and the moves since.
 */
#include "LostClassicGames.h"

#include "gameplay/data/ClassicData.h"
#include "gameplay/rules/Dealer.h"
#include "gameplay/rules/PlainBoard.h"

#include <bit>
#include <random>

using namespace tess::rules;

namespace {

constexpr int kMoveCap = 20000;
constexpr unsigned kLapsePerMille = 60; // moves taken at random, as a person slips now and then
constexpr int kFitWorth = 5;            // per shape of the full list that still fits afterwards

// Adds one for each shape with at least one legal anchor, however many anchors it has.
int shapesThatFit(uint64_t accept)
{
    int fitting = 0;
    for (int32_t id : ShapeTable::kAllIds) fitting += ShapeTable::fitMask(ShapeTable::get(id), accept) != 0;
    return fitting;
}

// The worth of a drop to the greedy player: its gain plus room kept for what comes next.
// Classic boards hold only ordinary blocks, so the masks tell it exactly.
int worthOf(const PlainBoard& board, const Piece& piece, int anchor)
{
    PlainBoard after = board;
    const int lines = after.drop(*piece.shape(), anchor);
    // Room weighs heavily: keeping two more shapes placeable adds 10, more than nine extra cells
    // in the piece.
    return piece.getCellCount() + kLineBonus[static_cast<std::size_t>(lines)] +
           kFitWorth * shapesThatFit(after.acceptMask());
}

WayOutMove chooseMove(const Board& board, const Tray& tray, std::mt19937& gen)
{
    const PlainBoard plain = PlainBoard::from(board).value_or(PlainBoard{});
    FixedList<WayOutMove, 3 * Board::kSquareCount> legal;
    WayOutMove best{};
    int bestWorth = -1;
    for (int slot = 0; slot < 3; ++slot) {
        const Piece& piece = tray[static_cast<std::size_t>(slot)];
        // Visits each set bit once, lowest first, by clearing the lowest bit on every pass.
        for (uint64_t fits = board.fitAnchors(piece); fits != 0; fits &= fits - 1) {
            // The anchor packs x * 8 + y, so 19 means x = 2, y = 3.
            const int anchor = std::countr_zero(fits);
            const WayOutMove move{static_cast<int8_t>(slot), static_cast<int8_t>(anchor / 8),
                                  static_cast<int8_t>(anchor % 8)};
            legal.push_back(move);
            const int worth = worthOf(plain, piece, anchor);
            // Strictly greater, so a tie keeps the earlier slot and lower anchor.
            if (worth > bestWorth) {
                best = move;
                bestWorth = worth;
            }
        }
    }
    // Needs a non-empty list, as the modulo would otherwise divide by zero; the caller checks
    // isPlayAble first.
    if (gen() % 1000 < kLapsePerMille) return legal[gen() % legal.size()];
    return best;
}

} // namespace

LostGames playLostClassicGames(int count, std::string_view classicTable, std::string_view blockLevels)
{
    LostGames games;
    games.positions.reserve(static_cast<std::size_t>(count));
    // The seed advances after unfinished games too, so the loop goes on until enough lost ones are
    // found.
    for (uint32_t seed = 1; static_cast<int>(games.positions.size()) < count; ++seed) {
        std::mt19937 gen(seed);
        Random random;
        // Deals and slips draw from the same generator, so the seed fixes the whole game. The
        // shift leaves 31 bits, which stay non-negative even in a 32-bit long.
        random.setSource([&gen] { return static_cast<long>(gen() >> 1); });
        ClassicTable table;
        Dealer dealer;
        Board board;
        Tray tray;
        loadClassicInfo(classicTable, blockLevels, 0, table, dealer);
        dealer.createDPBlock(board, random, tray);
        LostPosition position{board, tray, {}};
        int move = 0;
        for (; move < kMoveCap && board.isPlayAble(tray); ++move) {
            const WayOutMove m = chooseMove(board, tray, gen);
            board.setDropBlock(tray[static_cast<std::size_t>(m.slot)], m.x, m.y);
            position.played.push_back(m);
            refreshClassicLevel(table, blockLevels, board.score(), dealer);
            if (tray.isNeedMoreDPBlock()) {
                dealer.createDPBlock(board, random, tray);
                // Starting afresh at each deal keeps the played list within its three entries.
                position = LostPosition{board, tray, {}};
            }
        }
        games.moves += move;
        if (move == kMoveCap) ++games.unfinished;
        else games.positions.push_back(position);
    }
    return games;
}
