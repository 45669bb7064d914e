/*
 * Chooses and makes the bot's drops. legalMoves() lists what fits, chooseMove() scores each entry
 * by trying it on a copy of the board, and play() carries one out on the real board and refills
 * the tray when it needs it. Dealing, lapses, noise and the caller's draw() all consume one
 * generator, so the same seed gives the same game only if the calls come in the same order.
 */
#include "host/desktop/VersusBotPlayer.h"
#include <bit>
#include <utility>

namespace {

using tess::rules::Board;

// Empty squares walled in on all four sides: few pieces can ever use them.
int countHoles(const Board& board)
{
    int holes = 0;
    for (int x = 0; x < Board::kSize; ++x) {
        for (int y = 0; y < Board::kSize; ++y) {
            if (board.at(x, y).isFilled()) continue;
            const auto closed = [&](int nx, int ny) { return !Board::onBoard(nx, ny) || board.at(nx, ny).isFilled(); };
            if (closed(x - 1, y) && closed(x + 1, y) && closed(x, y - 1) && closed(x, y + 1)) ++holes;
        }
    }
    return holes;
}

// Shapes of the deal list that still fit somewhere: a board that takes any shape keeps the game going.
int countFittingShapes(const Board& board)
{
    const uint64_t accept = board.acceptMask();
    int fitting = 0;
    for (const int32_t id : tess::rules::ShapeTable::kAllIds)
        fitting += tess::rules::ShapeTable::fitMask(tess::rules::ShapeTable::get(id), accept) != 0;
    return fitting;
}

// Sides of the placed cells that touch a wall or a filled square: a person packs pieces tight.
int countContacts(const Board& before, const tess::rules::DropResult& drop)
{
    int contacts = 0;
    for (const tess::rules::PlacedSquare& placed : drop.placed) {
        const int x = placed.index / Board::kSize, y = placed.index % Board::kSize;
        for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
            const int nx = x + dx, ny = y + dy;
            contacts += !Board::onBoard(nx, ny) || before.at(nx, ny).isFilled();
        }
    }
    return contacts;
}

// Tests each remaining piece on its own; two that fit singly may still get in each other's way.
// The used slot is skipped because the tray passed in still holds the piece just tried.
bool restOfTrayFits(const Board& board, const tess::rules::Tray& tray, int usedSlot)
{
    for (int slot = 0; slot < 3; ++slot) {
        const tess::rules::Piece& piece = tray[static_cast<std::size_t>(slot)];
        if (slot != usedSlot && piece.isEnabledBlock() && board.fitAnchors(piece) == 0) return false;
    }
    return true;
}

// Weights in units of gain. For example, a gain of 10 with 15 fitting shapes, 4 contacts and 1
// hole is worth 10 + 75 + 4 - 3 = 86, but only 6 if another tray piece is left without a place.
constexpr double kHoleCost = 3.0;
constexpr double kFitWorth = 5.0;
constexpr double kStrandedCost = 80.0;
constexpr double kContactWorth = 1.0;
// Up to this much is added to a move's worth, so near-equal moves are not always taken alike.
constexpr double kNoise = 2.0;

} // namespace

VersusBotPlayer::VersusBotPlayer(std::uint32_t seed) : _engine(seed)
{
    // The source must be set before the first deal below, which draws from it. It captures `this`,
    // so a copied player would draw from the wrong engine; that is why copying is deleted.
    _random.setSource([this] { return static_cast<long>(_engine()); });
    _dealer.createDPBlock(_board, _random, _tray);
}

VersusBotPlayer::MoveList VersusBotPlayer::legalMoves() const
{
    MoveList moves;
    for (int slot = 0; slot < 3; ++slot) {
        // Each set bit is an anchor where the piece fits; fits & (fits - 1) clears the lowest one,
        // so the loop runs once per anchor.
        for (uint64_t fits = _board.fitAnchors(_tray[static_cast<std::size_t>(slot)]); fits != 0; fits &= fits - 1) {
            const int i = std::countr_zero(fits);
            // Bit i stands for x * kSize + y: with a kSize of 8, bit 19 is x 2, y 3.
            moves.push_back(Move{slot, i / Board::kSize, i % Board::kSize});
        }
    }
    return moves;
}

// Works on copies of the board and the piece, so trying a move leaves the game as it was. Contacts
// are counted on the board before the drop, so squares of the piece do not count each other as
// neighbours.
double VersusBotPlayer::evaluate(const Move& move) const
{
    Board after = _board;
    tess::rules::Piece piece = _tray[static_cast<std::size_t>(move.slot)];
    const tess::rules::DropResult drop = after.setDropBlock(piece, move.x, move.y);
    const double stranded = restOfTrayFits(after, _tray, move.slot) ? 0 : kStrandedCost;
    return drop.gain + kFitWorth * countFittingShapes(after) + kContactWorth * countContacts(_board, drop) -
           kHoleCost * countHoles(after) - stranded;
}

// Changes no piece or square but does advance the generator, so an extra call alters later deals
// and moves.
std::optional<VersusBotPlayer::Move> VersusBotPlayer::chooseMove()
{
    const MoveList moves = legalMoves();
    if (moves.size() == 0) return std::nullopt;
    if (_engine() % 1000 < kLapsePerMille) return moves[_engine() % moves.size()];
    std::optional<Move> best;
    double bestWorth = 0;
    for (const Move& move : moves) {
        const double worth = evaluate(move) + kNoise * static_cast<double>(_engine() % 1000) / 1000.0;
        // The test for an empty best is needed because a worth can be negative, below the starting
        // 0. On a tie the earlier move stays.
        if (!best || worth > bestWorth) {
            best = move;
            bestWorth = worth;
        }
    }
    return best;
}

std::int32_t VersusBotPlayer::play(const Move& move)
{
    tess::rules::Piece& piece = _tray[static_cast<std::size_t>(move.slot)];
    // A move that does not fit changes nothing and gains 0.
    if (!_board.isDropAble(piece, move.x, move.y)) return 0;
    const std::int32_t gain = _board.setDropBlock(piece, move.x, move.y).gain;
    // Dealt after the drop, so the dealer sees the board as it now stands and canPlay() judges the
    // new tray.
    if (_tray.isNeedMoreDPBlock()) _dealer.createDPBlock(_board, _random, _tray);
    return gain;
}
