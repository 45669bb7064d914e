// Whole games played through the rules core alone (as the versus bot and the level validator
// do): invariants that must hold after every drop.

#include "gameplay/rules/Board.h"
#include "gameplay/rules/Dealer.h"
#include "gameplay/rules/Mission.h"

#include <gtest/gtest.h>

#include <bit>

namespace tess::rules {
namespace {

// The generator is seeded once and shared by set-up, deals and moves, so the whole run repeats
// exactly, but a change in the number of draws anywhere alters all later games.
TEST(Simulation, RandomGamesKeepTheBoardConsistent)
{
    Random::seedRandom(777);
    Random random;
    long drops = 0;
    for (int game = 0; game < 200; ++game) {
        Board board;
        // A few stones, tiles and fixed blocks as a level file would give.
        for (int k = 0; k < 6; ++k) {
            // Squares may be picked twice, so a board can end up with fewer than six stones and
            // six tiles, and a stone can land on a tile.
            board[static_cast<int>(random.next() % 64)].setBlock(kStone, 1 + static_cast<int32_t>(random.next() % 3));
            board[static_cast<int>(random.next() % 64)].setBlock(kTile, 1 + static_cast<int32_t>(random.next() % 3));
        }
        board[static_cast<int>(random.next() % 64)].setBlock(kFixedBlock, 1);
        Dealer dealer;
        Tray tray;
        Mission mission{MISSION_TILE, 1000};
        // One result object is reused for all drops of a game, so the exact gain check below would
        // also reveal figures left over from the drop before.
        DropResult r;
        for (int move = 0; move < 400; ++move) {
            if (tray.isNeedMoreDPBlock()) {
                const DealResult deal = dealer.createDPBlock(board, random, tray);
                // The default list contains the single cell, so a deal that fits is expected
                // within the draw limit as long as the board takes a cell.
                ASSERT_FALSE(deal.fallback);
                if (deal.boardDead) break;
            }
            // Ends the game when no piece left in the tray fits. The slot search below relies on
            // this check: without a piece that fits it would circle forever.
            if (!board.isPlayAble(tray)) break;
            // Pick: a random enabled piece that fits, at a random fitting anchor.
            int slot = static_cast<int>(random.next() % 3);
            while (!tray[static_cast<std::size_t>(slot)].isEnabledBlock() ||
                   !board.isPlayAble(tray[static_cast<std::size_t>(slot)]))
                slot = (slot + 1) % 3;
            Piece& piece = tray[static_cast<std::size_t>(slot)];
            uint64_t anchors = board.fitAnchors(piece);
            // Drops a random number of the lowest set bits, fewer than there are, so at least one
            // anchor is left for countr_zero.
            for (long skip = random.next() % std::popcount(anchors); skip > 0; --skip) anchors &= anchors - 1;
            const int at = std::countr_zero(anchors);
            // Read before the drop, because the drop empties the slot and the gain is checked
            // against this count.
            const int cells = piece.getCellCount();
            const int32_t before = board.score();
            ASSERT_TRUE(board.isDropAble(piece, at / 8, at % 8));
            ASSERT_EQ(board.setDropBlock(piece, at / 8, at % 8, r), cells);
            ++drops;
            mission.countDrop(r);

            // One point per cell plus the bonus for the number of lines: a five-cell piece that
            // clears nothing gains 5 + kLineBonus[0].
            ASSERT_EQ(r.gain, cells + kLineBonus[static_cast<std::size_t>(r.lines)]);
            ASSERT_EQ(board.score(), before + r.gain);
            // No shape touches more than six lines: 391 spans three rows and three columns, and a
            // bar of five spans five lines one way and one the other.
            ASSERT_LE(r.lines, 6);
            ASSERT_FALSE(piece.isEnabledBlock());
            for (int i = 0; i < 64; ++i) {
                const Square& s = board[i];
                ASSERT_FALSE(s.justPlaced);
                // Line marks must be gone after a drop, except on fixed blocks, which may keep
                // them.
                ASSERT_TRUE(s.value == kFixedBlock || !(s.rowFull || s.columnFull)) << i;
                // An emptied square must not keep leftover life.
                ASSERT_TRUE(s.value != kEmpty || s.life == 0) << i;
                // This holds one way only, since a piece covering a tile also carries the flag.
                ASSERT_TRUE(s.value != kTile || s.tile) << i;
                ASSERT_GE(s.clearDelay, 0);
                ASSERT_LE(s.clearDelay, 7);
            }
            for (int8_t x : r.fullColumns)
                for (int y = 0; y < 8; ++y) {
                    const Square& s = board.at(x, y);
                    ASSERT_TRUE(s.value == kEmpty || s.value == kFixedBlock || s.value == kStone || s.value == kTile)
                        << "only survivors of a cleared column: fixed blocks, stones and tiles";
                }
        }
    }
    // More than ten drops per game on average. Without it the checks above could pass on games
    // that end almost at once.
    EXPECT_GT(drops, 2000);
}

} // namespace
} // namespace tess::rules
