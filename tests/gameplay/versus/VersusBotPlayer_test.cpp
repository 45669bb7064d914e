#include "host/desktop/VersusBotPlayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Move = VersusBotPlayer::Move;

// Plays until the bot is blocked (or a long game); every move is checked against the rules
// on a board of our own.
std::vector<Move> playOut(std::uint32_t seed, int limit = 400)
{
    VersusBotPlayer bot(seed);
    std::vector<Move> moves;
    for (int i = 0; i < limit && bot.canPlay(); ++i) {
        const std::optional<Move> move = bot.chooseMove();
        if (!move) {
            ADD_FAILURE() << "no move while a piece fits";
            break;
        }
        tess::rules::Board expected = bot.board();
        tess::rules::Piece piece = bot.tray()[static_cast<std::size_t>(move->slot)];
        EXPECT_TRUE(piece.isEnabledBlock());
        EXPECT_TRUE(expected.isDropAble(piece, move->x, move->y));
        const std::int32_t gain = expected.setDropBlock(piece, move->x, move->y).gain;

        EXPECT_EQ(bot.play(*move), gain);
        EXPECT_GT(gain, 0);
        EXPECT_EQ(bot.board(), expected);
        moves.push_back(*move);
    }
    return moves;
}

TEST(VersusBotPlayerTest, PlaysOnlyLegalMovesAndScoresAsTheRules)
{
    for (const std::uint32_t seed : {1u, 77u, 123456u}) {
        SCOPED_TRACE(seed);
        const std::vector<Move> moves = playOut(seed);
        // A fair player lasts well beyond a few trays on an empty board.
        EXPECT_GT(moves.size(), 20u);
    }
}

TEST(VersusBotPlayerTest, ASeedReplaysTheSameGame)
{
    EXPECT_EQ(playOut(42, 60), playOut(42, 60));
    EXPECT_NE(playOut(42, 60), playOut(43, 60));
}

TEST(VersusBotPlayerTest, NoMoveOnABlockedBoard)
{
    VersusBotPlayer bot(5);
    while (bot.canPlay()) bot.play(*bot.chooseMove());
    EXPECT_FALSE(bot.chooseMove().has_value());
    EXPECT_EQ(bot.legalMoves().size(), 0u);
}

// The greedy choice takes a line when one is on offer far more often than chance would.
TEST(VersusBotPlayerTest, PrefersMovesThatClearLines)
{
    int linesTaken = 0, linesOffered = 0;
    VersusBotPlayer bot(9);
    for (int i = 0; i < 300 && bot.canPlay(); ++i) {
        const VersusBotPlayer::MoveList moves = bot.legalMoves();
        int scoring = 0;
        for (const Move& m : moves) {
            tess::rules::Board board = bot.board();
            tess::rules::Piece piece = bot.tray()[static_cast<std::size_t>(m.slot)];
            scoring += board.setDropBlock(piece, m.x, m.y).lines > 0;
        }
        const Move chosen = *bot.chooseMove();
        tess::rules::Board board = bot.board();
        tess::rules::Piece piece = bot.tray()[static_cast<std::size_t>(chosen.slot)];
        const bool line = board.setDropBlock(piece, chosen.x, chosen.y).lines > 0;
        // Only turns where lines are a minority of the options say anything about the choice.
        if (scoring > 0 && scoring * 4 < static_cast<int>(moves.size())) {
            ++linesOffered;
            linesTaken += line;
        }
        bot.play(chosen);
    }
    ASSERT_GT(linesOffered, 10);
    EXPECT_GT(linesTaken * 2, linesOffered);
}

} // namespace
