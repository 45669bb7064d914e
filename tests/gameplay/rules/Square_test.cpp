/*
 * Checks the state changes of a single Square: placing a value, covering a tile and bringing it
 * back, and emptying. The value, the life and the tile flag together decide whether a square takes
 * a cell and whether it counts as filled. Tests compare with a default Square wherever a full
 * reset is expected, so that any field left behind shows up.
 */
#include "gameplay/rules/Square.h"

#include <gtest/gtest.h>

namespace tess::rules {
namespace {

// Starts from an empty square, so the given life is used; on an existing tile setBlock would keep
// the old one.
Square make(int32_t value, int32_t life, bool tile = false)
{
    Square s;
    s.setBlock(value, life, tile);
    return s;
}

struct AcceptCase {
    const char* name;
    Square square;
    bool accepts;
    bool filled;
};

class SquareAcceptance : public ::testing::TestWithParam<AcceptCase> {};

// The two answers are not opposites. A colour with life 0 and a guide image are filled and still
// accept a cell, while a bare tile accepts one and is not filled.
TEST_P(SquareAcceptance, FollowsPart12)
{
    const AcceptCase& c = GetParam();
    EXPECT_EQ(c.square.acceptsCell(), c.accepts);
    EXPECT_EQ(c.square.isFilled(), c.filled);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SquareAcceptance,
                         ::testing::Values(AcceptCase{"empty", Square{}, true, false},
                                           AcceptCase{"colour", make(100, 1), false, true},
                                           AcceptCase{"placed", make(641, 1), false, true},
                                           AcceptCase{"fixed", make(kFixedBlock, 1), false, true},
                                           AcceptCase{"stone1", make(kStone, 1), false, true},
                                           AcceptCase{"stone3", make(kStone, 3), false, true},
                                           AcceptCase{"bareTile", make(kTile, 2), true, false},
                                           AcceptCase{"coveredTile", make(641, 2, true), false, true},
                                           AcceptCase{"colourWithLife0", make(100, 0), true, true},
                                           AcceptCase{"guideImage",
                                                      [] {
                                                          Square s;
                                                          s.setGuideImage();
                                                          return s;
                                                      }(),
                                                      true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Square, SetBlockOnATileKeepsItsLife)
{
    Square s = make(kTile, 2);
    // Setting a tile on a tile does not restore its life: it stays at 2 and does not become 5.
    s.setBlock(kTile, 5);
    EXPECT_EQ(s.life, 2);
    // The call passes neither a life nor the tile flag, yet the square keeps both, so the tile is
    // still there when the piece is cleared.
    s.setBlock(641); // a piece covers it
    EXPECT_EQ(s.life, 2);
    EXPECT_TRUE(s.tile);
    EXPECT_EQ(s.value, 641);
}

TEST(Square, SetBlockZeroEmptiesTheSquare)
{
    Square s = make(100, 1);
    // Coin and delay are set first to show that value 0 resets these fields too; the life 7 passed
    // along is ignored.
    s.gold = true;
    s.clearDelay = 4;
    s.setBlock(0, 7);
    EXPECT_EQ(s, Square{});
}

TEST(Square, RevertTileKeepsTheRemainingLife)
{
    Square s = make(kTile, 3);
    s.setBlock(641);
    // Stands for a tile that has lost two of its three lives under the piece. Going back to the
    // tile must keep this 1 and not return to 3.
    s.life = 1;
    s.revertTile();
    EXPECT_EQ(s.value, kTile);
    EXPECT_EQ(s.life, 1);
    EXPECT_TRUE(s.tile);
    EXPECT_TRUE(s.hasImage);
    EXPECT_FALSE(s.isFilled());
}

TEST(Square, ClearCellDropsCoinTileAndImage)
{
    // The square has both a piece and a tile below it. Unlike revertTile, clearCell removes the
    // tile as well and leaves a default square.
    Square s = make(641, 2, true);
    s.gold = true;
    s.clearCell();
    EXPECT_EQ(s, Square{});
}

} // namespace
} // namespace tess::rules
