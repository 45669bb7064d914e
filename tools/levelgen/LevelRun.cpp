/*
 * Plays one whole game with the bot on state that lives only for the call. The map is loaded
 * first, then the tray is filled by a deal or by the tutorial's lesson, and after that the loop
 * alternates win test, bot move, drop and refill. Loading, dealing and the lesson draw from one
 * random stream, so their order is part of what a seed reproduces.
 */
#include "tools/levelgen/LevelRun.h"

#include "tools/levelgen/Drand48Stream.h"
#include "tools/levelgen/Tutorial.h"

#include <cstdint>

namespace tess::levelgen {
namespace {

using rules::Board;

// The guided first step of a tutorial stage (the screen allows nothing else until it is done).
void playLesson(const TutorialLevel& t, Board& board, rules::Tray& tray, rules::Mission& mission,
                const rules::Dealer& dealer, rules::Random& random, RunResult& result)
{
    for (rules::Piece& p : tray.candidates) p.createBlock(t.trayShape);
    if (guideIsImageOnEmpty(t))
        for (const rules::BoardIndex& g : t.guide) board.at(g.x, g.y).setGuideImage();
    switch (t.lesson) {
    case Lesson::Place:
    case Lesson::Stone:
    case Lesson::Tile:
        // The drop counts as a move only if it fits, and it then uses up part of the move cap.
        if (board.isDropAble(tray[0], t.anchor.x, t.anchor.y)) {
            mission.countDrop(board.setDropBlock(tray[0], t.anchor.x, t.anchor.y));
            ++result.moves;
        }
        break;
    case Lesson::ClearItem: useClearItem(board); break;
    case Lesson::DeleteItem:
        board.markDeleteItem(kDeleteTarget.x, kDeleteTarget.y);
        // The marked square is removed by the clearing pass, and its hits go to the mission. No
        // piece is dropped, so the move count stays.
        mission.countHits(board.clearBoardLine());
        break;
    case Lesson::ShuffleItem:
        // Deal first, then set slot 0, or the deal would replace the guided shape.
        dealer.createDPBlock(board, random, tray);
        tray[0].createBlock(kGuidedShape);
        break;
    }
}

} // namespace

void useClearItem(Board& board) noexcept
{
    for (rules::Square& s : board.squares()) {
        // The tile flag is tested besides the value, so a coloured block lying on a tile is kept
        // as well.
        if (s.value == rules::kEmpty || s.value == rules::kStone || s.value == rules::kFixedBlock ||
            s.value == rules::kTile || s.tile)
            continue;
        s.clearCell();
    }
}

long runSeed(int stage, int run) noexcept
{
    // splitmix64 of the pair, folded to the 32 bits srand48 keeps.
    uint64_t z = (static_cast<uint64_t>(stage) << 32) ^ static_cast<uint64_t>(run) ^ 0x7E55A500ull;
    // The stage fills the high half and the run the low half, so stage 2 run 5 and stage 5 run 2
    // start from different values.
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeping 31 bits makes the seed non-negative and lets it fit a 32-bit long.
    return static_cast<long>(z & 0x7FFFFFFFu);
}

RunResult playStage(const rules::LevelData& data, int stage, long seed, const GreedyBot& bot, int moveCap)
{
    RunResult result;
    rules::Random random = makeRandom(seed);
    Board board;
    rules::Mission mission;
    rules::Dealer dealer;
    rules::Tray tray;
    if (!rules::loadMap(data, stage, board, mission, dealer, random)) return result;

    if (const TutorialLevel* t = findTutorial(stage)) playLesson(*t, board, tray, mission, dealer, random, result);
    else dealer.createDPBlock(board, random, tray);
    if (tray.isNeedMoreDPBlock()) dealer.createDPBlock(board, random, tray);

    rules::DropResult drop;
    while (result.moves < moveCap) {
        // The win test precedes the search for a move, so a finished mission wins even when no
        // piece fits any more.
        if (mission.isComplete()) {
            result.won = true;
            return result;
        }
        const BotMove move = bot.choose(board, tray, mission, dealer);
        if (move.slot < 0) return result; // no tray piece fits: lost
        board.setDropBlock(tray[static_cast<std::size_t>(move.slot)], move.x, move.y, drop);
        mission.countDrop(drop);
        ++result.moves;
        if (tray.isNeedMoreDPBlock()) dealer.createDPBlock(board, random, tray);
    }
    // The drop that reaches the cap may also complete the mission, and the loop ends before
    // testing it.
    result.won = mission.isComplete();
    return result;
}

} // namespace tess::levelgen
