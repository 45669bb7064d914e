/*
 * Checks the conversions between screen points, board squares and positions inside the board.
 * pos2index takes a screen point, while index2pos answers relative to the board's corner, so a
 * round trip has to add kBoardOrigin in between. Points off the board are not clamped, which
 * leaves it to isOnBoard to reject their indexes.
 */
#include "gameplay/rules/BoardGeometry.h"

#include <gtest/gtest.h>

namespace tess::rules {
namespace {

struct Pos2IndexCase {
    PointF position;
    PointF index;
};

class Pos2Index : public ::testing::TestWithParam<Pos2IndexCase> {};

TEST_P(Pos2Index, MapsScreenPointsToSquares)
{
    const Pos2IndexCase& c = GetParam();
    const PointF got = pos2index(c.position);
    EXPECT_EQ(got.x, c.index.x) << c.position.x << "," << c.position.y;
    EXPECT_EQ(got.y, c.index.y) << c.position.x << "," << c.position.y;
}

// Squares are 82 wide and start at (31, 230), and a shared edge belongs to the higher square: x =
// 113 is column 1, 112.99 is column 0. Rounding goes down, not towards zero, so (-100 - 31) / 82 =
// -1.6 gives -2. Truncation would turn 30.9 into column 0 and accept a point left of the board.
INSTANTIATE_TEST_SUITE_P(Boundaries, Pos2Index,
                         ::testing::Values(Pos2IndexCase{{31, 230}, {0, 0}}, Pos2IndexCase{{30.9f, 230}, {-1, 0}},
                                           Pos2IndexCase{{31 + 656, 230}, {8, 0}},
                                           Pos2IndexCase{{112.99f, 311.99f}, {0, 0}}, Pos2IndexCase{{113, 312}, {1, 1}},
                                           Pos2IndexCase{{686.9f, 885.9f}, {7, 7}},
                                           Pos2IndexCase{{31, 229.9f}, {0, -1}}, Pos2IndexCase{{-100, 100}, {-2, -2}},
                                           Pos2IndexCase{{360, 130 + 200}, {4, 1}}));

TEST(BoardGeometry, Index2PosIsTheSquareCentreInBoardSpace)
{
    EXPECT_EQ(index2pos({0, 0}), (PointF{41, 41}));
    EXPECT_EQ(index2pos({7, 3}), (PointF{7 * 82 + 41, 3 * 82 + 41}));
    // Fractional indexes are allowed and give points between centres: 3.5 * 82 + 41 = 328, the
    // edge between columns 3 and 4.
    EXPECT_EQ(index2pos({3.5f, 0}), (PointF{3.5f * 82 + 41, 41}));
    // Round trip through the screen position.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            const PointF p = index2pos({static_cast<float>(x), static_cast<float>(y)});
            const PointF back = pos2index({p.x + kBoardOrigin.x, p.y + kBoardOrigin.y});
            EXPECT_EQ(back, (PointF{static_cast<float>(x), static_cast<float>(y)}));
        }
}

TEST(BoardGeometry, IsOnBoard)
{
    EXPECT_TRUE(isOnBoard({0, 0}));
    EXPECT_TRUE(isOnBoard({7, 7}));
    EXPECT_FALSE(isOnBoard({8, 0}));
    EXPECT_FALSE(isOnBoard({0, -1}));
}

} // namespace
} // namespace tess::rules
