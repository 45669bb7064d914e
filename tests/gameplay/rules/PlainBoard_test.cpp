/*
 * Compares PlainBoard, a bit mask version of the board, with the full rules in Board. One test
 * checks which squares the conversion accepts. The other converts random boards once and then
 * plays the same drops on both, so that any difference in fitting, cleared lines or filled squares
 * shows at the move that causes it.
 */
#include "gameplay/rules/PlainBoard.h"

#include "RulesTestUtil.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <random>

namespace tess::rules {
namespace {

// Bit i stands for board[i], the same numbering that PlainBoard::filled() is compared in.
uint64_t filledMask(const Board& board)
{
    uint64_t mask = 0;
    for (int i = 0; i < Board::kSquareCount; ++i) mask |= uint64_t{board[i].isFilled()} << i;
    return mask;
}

TEST(PlainBoard, TakesOnlyEmptySquaresAndOrdinaryBlocks)
{
    struct Case {
        const char* name;
        std::function<void(Square&)> make;
        bool plain;
    };
    // Each case changes one square of an otherwise ordinary board, so that square alone decides
    // whether the conversion succeeds. Anything with extra state, such as a second life, a tile or
    // a guide image, must be refused.
    const Case cases[] = {
        {"empty", [](Square&) {}, true},
        {"colour block", [](Square& s) { s.setBlock(300); }, true},
        {"placed piece cell", [](Square& s) { s.setBlock(852); }, true},
        {"stone", [](Square& s) { s.setBlock(kStone, 1); }, false},
        {"fixed block", [](Square& s) { s.setBlock(kFixedBlock, 1); }, false},
        {"bare tile", [](Square& s) { s.setBlock(kTile, 1); }, false},
        {"piece on a tile", [](Square& s) { s.setBlock(100, 1, true); }, false},
        {"block of two lives", [](Square& s) { s.setBlock(100, 2); }, false},
        {"guide image", [](Square& s) { s.setGuideImage(); }, false},
    };
    for (const Case& c : cases) {
        Board board = test::fullBoardExcept({{3, 3}, {4, 4}});
        c.make(board.at(3, 3));
        const std::optional<PlainBoard> plain = PlainBoard::from(board);
        ASSERT_EQ(plain.has_value(), c.plain) << c.name;
        if (plain) {
            EXPECT_EQ(plain->filled(), filledMask(board)) << c.name;
        }
    }
}

// Random games on both: after every drop the masks are what the full rules leave.
TEST(PlainBoard, DropsLeaveWhatTheRulesLeave)
{
    // A fixed seed makes a failing game and move repeatable.
    std::mt19937 gen(11);
    for (int game = 0; game < 300; ++game) {
        Board board;
        for (Square& s : board.squares())
            if (gen() % 3 == 0) s.setBlock(100);
        // Now and then a line that is already full: only lines through the piece are tested.
        if (game % 5 == 0)
            for (int x = 0; x < 8; ++x) board.at(x, 7).setBlock(200);
        // Converted once per game and never refreshed, so an error in one drop would carry on into
        // the later moves.
        std::optional<PlainBoard> plain = PlainBoard::from(board);
        ASSERT_TRUE(plain);
        for (int move = 0; move < 40; ++move) {
            const int32_t id = ShapeTable::kAllIds[gen() % ShapeTable::kAllIds.size()];
            uint64_t anchors = ShapeTable::fitMask(ShapeTable::get(id), plain->acceptMask());
            ASSERT_EQ(anchors, board.fitAnchors(Piece(id)));
            // The drawn shape fits nowhere; the game goes on, since another shape may still fit.
            if (anchors == 0) continue;
            // Each step removes the lowest set bit, so the lowest one left is a random anchor.
            // With anchors 10110 in binary and skip 1, 10100 remains and the anchor is 2.
            for (auto skip = gen() % static_cast<unsigned>(std::popcount(anchors)); skip > 0; --skip)
                anchors &= anchors - 1;
            const int anchor = std::countr_zero(anchors);
            Piece piece(id);
            // An anchor packs x * 8 + y, so 21 means x 2 and y 5. PlainBoard takes the packed
            // number as it is.
            const DropResult r = board.setDropBlock(piece, anchor / 8, anchor % 8);
            ASSERT_EQ(plain->drop(ShapeTable::get(id), anchor), r.lines) << "game " << game << " move " << move;
            ASSERT_EQ(plain->filled(), filledMask(board)) << "game " << game << " move " << move;
        }
    }
}

} // namespace
} // namespace tess::rules
